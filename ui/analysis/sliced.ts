// Long batches of analysis work run in slices that each stay well inside one animation frame, yielding to the
// page between slices so the window keeps drawing while 10,000 points or 2,000 stories are read.

export const SLICE_BUDGET_MS = 8;

const nextTask = (): Promise<void> => new Promise((resolve) => setTimeout(resolve, 0));

export interface SliceOptions { budgetMs?: number; clock?: () => number; pause?: () => Promise<void> }

/** Calls `work` for every item, pausing whenever a slice has used its budget; resolves when all are done. */
export async function inSlices<T>(items: readonly T[], work: (item: T) => void, options: SliceOptions = {}): Promise<void> {
  const budget = options.budgetMs ?? SLICE_BUDGET_MS;
  const clock = options.clock ?? (() => performance.now());
  const pause = options.pause ?? nextTask;
  let started = clock();
  for (let i = 0; i < items.length; i++) {
    work(items[i]!);
    if (i + 1 < items.length && clock() - started >= budget) {
      await pause();
      started = clock();
    }
  }
}
