import { afterEach, describe, expect, it, vi } from 'vitest';
import { ChannelManager } from './channel-manager';
import {
  LIVE_CHANNELS_KEY, appendChange, changeChannels, customIdFor, initialsOf, loadChannels, moveChange, parseChannelInput, removeChange, renameChange, saveChannels,
} from './channels';

const memory = () => {
  const map = new Map<string, string>();
  return { getItem: (k: string) => map.get(k) ?? null, setItem: (k: string, v: string) => void map.set(k, v), map } as unknown as Storage & { map: Map<string, string> };
};
const ids = (list: { id: string }[]) => list.map((c) => c.id);

describe('stored channel list', () => {
  it('drops unknown ids, falls back to the defaults when empty, and keeps built-in renames as overrides only', () => {
    const s = memory();
    s.setItem(LIVE_CHANNELS_KEY, JSON.stringify({ order: ['cnn', 'nope', 'custom-x'], custom: [{ id: 'custom-x', name: 'X', handle: '@xchannel' }, { id: 'bad' }] }));
    expect(ids(loadChannels(s, 'full'))).toEqual(['cnn', 'custom-x']);
    s.setItem(LIVE_CHANNELS_KEY, JSON.stringify({ order: [] }));
    expect(ids(loadChannels(s, 'tech'))).toEqual(['bloomberg', 'yahoo', 'cnbc', 'nasa']);
    s.setItem(LIVE_CHANNELS_KEY, '{not json');
    expect(loadChannels(s, 'full')).toHaveLength(9);
    changeChannels(s, 'full', renameChange('cnn', 'CNN Intl', null));
    const stored = JSON.parse(s.getItem(LIVE_CHANNELS_KEY)!);
    expect(stored.displayNameOverrides).toEqual({ cnn: 'CNN Intl' });
    expect(stored.custom).toEqual([]);
    expect(loadChannels(s, 'full').find((c) => c.id === 'cnn')!.name).toBe('CNN Intl');
  });

  it('two windows editing one after the other keep both edits', () => {
    const s = memory();
    saveChannels(s, loadChannels(s, 'full'));
    // Window B read the list earlier; window A then adds a channel.
    const staleInB = loadChannels(s, 'full');
    changeChannels(s, 'full', appendChange({ id: 'bbc-news', name: 'BBC News', handle: '@BBCNews' }));
    // B removes a channel: applied to the list as stored now, so A's addition stays.
    changeChannels(s, 'full', removeChange(staleInB[0]!.id));
    expect(ids(loadChannels(s, 'full'))).toContain('bbc-news');
    expect(ids(loadChannels(s, 'full'))).not.toContain('bloomberg');
  });

  it.each([
    ['custom-one', '', '@one_channel', null, 'custom-one-channel'],
    ['custom-one', 'New name', '@Two.Channel', null, 'custom-two-channel'],
    ['custom-one', '', '@three', 'already in the list', null],
    ['custom-one', '', '   ', 'Enter a YouTube handle', null],
    ['custom-one', '', '@x', 'valid YouTube handle', null],
    ['custom-one', '', '@---', 'valid YouTube handle', null],
  ])('editing %s to name %j handle %j: error %j, id %j', (id, name, handle, error, newId) => {
    const s = memory();
    saveChannels(s, [{ id: 'custom-one', name: 'One', handle: '@one' }, { id: 'custom-three', name: 'Three', handle: '@three' }]);
    const result = changeChannels(s, 'full', renameChange(id, name, handle));
    if (error) {
      expect(result.error).toContain(error);
      expect(ids(loadChannels(s, 'full'))).toEqual(['custom-one', 'custom-three']);
    } else {
      expect(result.error).toBeUndefined();
      expect(ids(loadChannels(s, 'full'))[0]).toBe(newId);
      expect(loadChannels(s, 'full')[0]!.name).toBe(name || 'One');
    }
  });

  it.each([
    ['https://www.youtube.com/@SomeChannel.Name', { kind: 'handle', handle: '@SomeChannel.Name' }],
    ['https://youtu.be/dQw4w9WgXcQ', { kind: 'video', videoId: 'dQw4w9WgXcQ' }],
    ['https://www.youtube.com/watch?v=dQw4w9WgXcQ&t=5', { kind: 'video', videoId: 'dQw4w9WgXcQ' }],
    ['https://youtube.com/c/SomeName', { kind: 'handle', handle: '@SomeName' }],
    ['https://evil.example/watch?v=dQw4w9WgXcQ', { kind: 'invalid' }],
    ['SkyNews', { kind: 'handle', handle: '@SkyNews' }],
    ['@ab', { kind: 'invalid' }],
    ['<script>', { kind: 'invalid' }],
  ])('input %s reads as %j', (raw, parsed) => expect(parseChannelInput(raw)).toEqual(parsed));

  it('derives ids and initials, and moves channels before another or to the end', () => {
    expect(customIdFor('@SomeChannel.Name')).toBe('custom-somechannel-name');
    expect(initialsOf('Al Jazeera Balkans')).toBe('AJ');
    const list = [{ id: 'a' }, { id: 'b' }, { id: 'c' }].map((c) => ({ ...c, name: c.id, handle: `@${c.id}xx` }));
    expect(ids(moveChange('c', 'a')(list.map((c) => ({ ...c }))) as never)).toEqual(['c', 'a', 'b']);
    expect(ids(moveChange('a', null)(list.map((c) => ({ ...c }))) as never)).toEqual(['b', 'c', 'a']);
  });
});

describe('channel manager', () => {
  afterEach(() => { localStorage.clear(); document.body.innerHTML = ''; });

  it('follows another window\'s change through the storage event', () => {
    const manager = new ChannelManager('full', async () => null);
    document.body.append(manager.element);
    const other = loadChannels(localStorage, 'full').slice(0, 2);
    saveChannels(localStorage, other);
    window.dispatchEvent(new StorageEvent('storage', { key: LIVE_CHANNELS_KEY }));
    expect([...manager.element.querySelectorAll<HTMLElement>('.lc-row')].map((r) => r.dataset.channel)).toEqual(['bloomberg', 'sky']);
    expect((manager.element.querySelector('.lc-restore') as HTMLElement).hidden).toBe(false);
    manager.destroy();
  });

  it('adds a handle after a lookup, refuses a channel that does not exist, and adds anyway when the lookup fails', async () => {
    const lookup = vi.fn()
      .mockResolvedValueOnce({ channelExists: true, channelName: 'Fixture News' })
      .mockResolvedValueOnce({ channelExists: false })
      .mockRejectedValueOnce(new Error('offline'));
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const manager = new ChannelManager('full', lookup);
    document.body.append(manager.element);
    const input = manager.element.querySelector<HTMLInputElement>('.lc-add-input')!;
    const submit = async (value: string) => {
      input.value = value;
      manager.element.querySelector('form')!.dispatchEvent(new Event('submit', { cancelable: true }));
      await new Promise((r) => setTimeout(r, 0));
    };
    await submit('@FixtureNews');
    await submit('@NoSuchChannel');
    expect(input.validationMessage || input.title).toBe('YouTube channel not found');
    await submit('@OfflineOne');
    const rows = [...manager.element.querySelectorAll<HTMLElement>('.lc-row')].map((r) => [r.dataset.channel, r.querySelector('.lc-name')!.textContent]);
    expect(rows.slice(-2)).toEqual([['custom-fixturenews', 'Fixture News'], ['custom-offlineone', '@OfflineOne']]);
    manager.destroy();
  });
});
