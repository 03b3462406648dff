import { describe, expect, it } from 'vitest';
import { positiveMapData } from './positive-map';

describe('positive map layers from the local API answer', () => {
  it('keeps well-formed events once per place and category; kindness points are the kindness category', () => {
    const answer = { events: [
      { latitude: -1.3, longitude: 36.8, name: 'Kenya', category: 'nature-wildlife', count: 3, timestamp: 5 },
      { latitude: -1.3, longitude: 36.8, name: 'Kenya', category: 'nature-wildlife', count: 9 },
      { latitude: 52.1, longitude: 5.3, name: '<b>Netherlands</b>', category: 'humanity-kindness', count: 0 },
      { latitude: 95, longitude: 0, name: 'Nowhere', category: 'climate-wins' },
      { latitude: '10', longitude: 20, name: 'Text', category: 'climate-wins' },
      { latitude: 10, longitude: 20, name: ' ', category: 'climate-wins' },
      null, 'x',
    ] };
    const { positiveEvents, kindness } = positiveMapData(answer);
    expect(positiveEvents).toEqual([
      { name: 'Kenya', lat: -1.3, lon: 36.8, category: 'nature-wildlife', count: 3, timestamp: 5 },
      { name: '<b>Netherlands</b>', lat: 52.1, lon: 5.3, category: 'humanity-kindness', count: 1, timestamp: 0 },
    ]);
    expect(kindness).toEqual([{ name: '<b>Netherlands</b>', lat: 52.1, lon: 5.3, count: 1, type: 'real' }]);
  });

  it.each([[null], [{}], [{ events: 'no' }], [{ events: [] }]])('an answer without events gives empty layers (%j)', (answer) => {
    expect(positiveMapData(answer)).toEqual({ positiveEvents: [], kindness: [] });
  });
});
