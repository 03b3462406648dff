// The shape every route of the local API has: its path, method, declared fields and handler.
import type { IncomingMessage, ServerResponse } from 'node:http';
import type { ServerConfig } from '../config';
import type { FieldValues } from '../http/request-fields';
import type { Reply } from '../http/reply';
import type { Services } from '../services';

export type Method = 'GET' | 'POST' | 'DELETE';

export interface RequestContext {
  req: IncomingMessage;
  res: ServerResponse;
  url: URL;
  /** The fields the shared route table declares for this path, checked and typed, by camelCase name. */
  values: FieldValues;
  /** The whole parsed JSON body for POST routes ({} otherwise). */
  body: unknown;
  config: ServerConfig;
  services: Services;
}

export interface Route {
  path: string;
  method: Method;
  /**
   * "public" is only for the player helpers, which a frame or a video element loads without headers; they
   * reveal nothing and reach only allow-listed hosts. Everything else needs the bearer token.
   */
  access?: 'token' | 'public';
  handle(ctx: RequestContext): Promise<Reply>;
}
