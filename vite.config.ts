import { resolve } from 'node:path';
import { defineConfig } from 'vite';
import { countriesGeoJsonPlugin } from './ui/map/build/countries.mjs';

const uiRoot = resolve(import.meta.dirname, 'ui');

// One build for the three window documents; the host embeds the output directory.
export default defineConfig({
  root: uiRoot,
  base: './',
  publicDir: resolve(uiRoot, 'public'),
  build: {
    outDir: resolve(import.meta.dirname, 'build/ui-dist'),
    emptyOutDir: true,
    target: 'es2022',
    sourcemap: false,
    chunkSizeWarningLimit: 4096,
    rollupOptions: {
      input: {
        index: resolve(uiRoot, 'index.html'),
        settings: resolve(uiRoot, 'settings.html'),
        'live-channels': resolve(uiRoot, 'live-channels.html'),
      },
    },
  },
  // The country shapes are generated from the installed Natural Earth and ISO code packages.
  plugins: [countriesGeoJsonPlugin()],
  worker: { format: 'es' },
  server: { port: 5173, strictPort: true },
});
