// The event the military loader sends with the surge and presence signals of one load (`detail.signals`).
// The analyses' wiring hears it: the signals go to the signal history and, with pop-ups on, the signal dialog.
export const MILITARY_SIGNALS_EVENT = 'ov:military-signals';
