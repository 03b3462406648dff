export type Position = [number, number];
export function cutRing(ring: Position[]): Position[][];
export function cutPolygon(rings: Position[][]): Position[][][];
export function cutGeometry<G extends { type: string; coordinates: unknown } | null>(geometry: G): G;
export function splitPathAtAntimeridian(points: Position[]): Position[][];
