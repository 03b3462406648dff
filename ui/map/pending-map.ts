// Stands in for the map while the engine is still starting: it keeps the state, data, highlights and callbacks
// that callers hand over, draws nothing, and is replaced (through snapshot/adopt) once the engine runs. This
// lets the dashboard paint its panels before the map engine's costly start.
import { MapBase } from './map-base';
import { isViewKey, type RegionView } from './map-config';

export interface PendingCamera { lat: number; lon: number; zoom: number }

export class PendingMap extends MapBase {
  /** A centre asked for before the engine ran; a view preset asked for later replaces it. */
  camera: PendingCamera | null = null;
  /** The last country asked to be fitted, applied once the engine runs. */
  fitCode: string | null = null;

  render(): void { /* nothing to draw yet */ }

  setView(view: RegionView): void {
    if (!isViewKey(view)) return;
    this.state.view = view;
    this.camera = null;
    this.fitCode = null;
    this.emitState();
  }

  setZoom(zoom: number): void {
    if (!Number.isFinite(zoom)) return;
    this.state.zoom = zoom;
    if (this.camera) this.camera.zoom = zoom;
  }

  setCenter(lat: number, lon: number, zoom?: number): void {
    if (!Number.isFinite(lat) || !Number.isFinite(lon)) return;
    if (zoom !== undefined && Number.isFinite(zoom)) this.state.zoom = zoom;
    this.camera = { lat, lon, zoom: this.state.zoom };
    this.fitCode = null;
  }

  getCenter(): { lat: number; lon: number } | null {
    return this.camera ? { lat: this.camera.lat, lon: this.camera.lon } : null;
  }

  fitCountry(code: string): void { this.fitCode = code; this.camera = null; }

  flashLocation(): void { /* a flash is momentary: nothing to keep */ }

  protected getZoom(): number { return this.state.zoom; }
}
