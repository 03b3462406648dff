// The AIS WebSocket subscription: connects, sends the subscription within the upstream's 3-second window,
// feeds every message to the aggregator, and reconnects with back-off (1 s doubling to 60 s) until stopped.
// An error message from the upstream (bad key) is kept for the status and ends that connection.
import WebSocket from 'ws';
import { checkOutboundUrl } from '../net/safe-fetch';
import { parseAisMessage } from './ais-message';
import type { AisAggregator } from './ais-aggregator';

export interface AisStreamOptions {
  url: string;
  apiKey: () => string | undefined;
  aggregator: AisAggregator;
  allowOrigins: ReadonlySet<string>;
  /** [[lat1, lon1], [lat2, lon2]] boxes, latitude first. */
  boxes: number[][][];
  log: (line: string) => void;
}

const MAX_FRAME_BYTES = 64 * 1024;

export class AisStream {
  private socket: WebSocket | null = null;
  private timer: ReturnType<typeof setTimeout> | null = null;
  private backoffMs = 1000;
  private running = false;
  connected = false;

  constructor(private readonly opts: AisStreamOptions) {}

  get started(): boolean {
    return this.running;
  }

  start(): void {
    if (this.running || !this.opts.apiKey()) return;
    this.running = true;
    this.connect();
  }

  stop(): void {
    this.running = false;
    this.connected = false;
    if (this.timer) clearTimeout(this.timer);
    this.timer = null;
    this.socket?.removeAllListeners();
    this.socket?.on('error', () => {});
    this.socket?.terminate();
    this.socket = null;
  }

  private connect(): void {
    const key = this.opts.apiKey();
    if (!this.running || !key) return;
    try {
      // The same address rule as every outbound fetch (no private addresses unless allowed for fixtures).
      checkOutboundUrl(this.opts.url.replace(/^ws/, 'http'), this.opts.allowOrigins);
    } catch (err) {
      this.opts.aggregator.lastError = (err as Error).message;
      this.running = false;
      return;
    }
    const socket = new WebSocket(this.opts.url, { maxPayload: MAX_FRAME_BYTES, handshakeTimeout: 10_000 });
    this.socket = socket;
    socket.on('open', () => {
      this.connected = true;
      this.backoffMs = 1000;
      socket.send(JSON.stringify({ APIKey: key, BoundingBoxes: this.opts.boxes,
        FilterMessageTypes: ['PositionReport', 'StandardClassBPositionReport', 'ShipStaticData', 'StaticDataReport'] }));
    });
    socket.on('message', (data: Buffer) => {
      const msg = parseAisMessage(data, Date.now());
      this.opts.aggregator.ingest(msg);
      if (msg?.kind === 'error') {
        this.opts.log(`AIS stream refused the subscription: ${msg.message}`);
        socket.close();
      }
    });
    socket.on('error', (err) => {
      this.opts.aggregator.lastError = err.message;
    });
    socket.on('close', () => {
      this.connected = false;
      if (this.socket === socket) this.socket = null;
      if (!this.running) return;
      this.timer = setTimeout(() => this.connect(), this.backoffMs);
      this.backoffMs = Math.min(this.backoffMs * 2, 60_000);
    });
  }
}
