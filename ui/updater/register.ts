// The App's desktop updater module.
import { registerAppModule } from '../app/app-modules';
import { productHosts } from '../runtime/api-routing';
import { invokeHost, isDesktopRuntime } from '../runtime/host-bridge';
import { PRODUCT_DOMAIN } from '../runtime/product-config';
import { DesktopUpdater } from './desktop-updater';
import './updater.css';

/** The product's web origin and release page (the download page when an answer names none). */
export const PRODUCT_WEB_ORIGIN = `https://${PRODUCT_DOMAIN}`;
export const RELEASE_PAGE = `${PRODUCT_WEB_ORIGIN}/download`;

registerAppModule('desktopUpdater', (ctx) => {
  const updater = new DesktopUpdater({
    isDesktop: isDesktopRuntime,
    fetchVersion: (url) => fetch(url),
    invoke: (command, args) => invokeHost(command, args),
    storage: localStorage,
    webOrigin: PRODUCT_WEB_ORIGIN,
    releasePage: RELEASE_PAGE,
    productHosts: productHosts(),
    isDestroyed: () => ctx.isDestroyed,
  });
  return { init: () => updater.init(), destroy: () => updater.destroy(), checkForUpdate: () => updater.checkForUpdate() };
});
