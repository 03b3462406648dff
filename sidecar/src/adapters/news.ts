// News: the feed digest of a variant (feeds fetched and parsed by news/digest.ts).
import { HttpError } from '../http/reply';
import type { AdapterFactory } from './registry';

const DIGEST_PATH = '/api/news/v1/list-feed-digest';

export const newsAdapter: AdapterFactory = (services) => ({
  name: 'news',
  handlers: {
    [DIGEST_PATH]: async (values) => {
      const variant = typeof values.variant === 'string' && values.variant ? values.variant : 'full';
      const lang = typeof values.lang === 'string' && /^[a-z]{2}$/i.test(values.lang) ? values.lang.toLowerCase() : 'en';
      const known = services.news.variants();
      if (!known.includes(variant)) {
        throw new HttpError(400, 'Validation failed', {
          violations: [{ field: 'variant', description: `must be one of ${known.join(', ') || '(no catalogue loaded)'}` }],
        });
      }
      return services.news.digest(variant, lang);
    },
  },
});
