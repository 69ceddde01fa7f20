// The stock count: the start page, counting, the review, then the minutes.
import type { Screen } from '../../model.ts';
import { countNow, minutes } from './count-state.ts';
import { countingActions, countingPage, reviewPage } from './counting.ts';
import { minutesActions, minutesPage } from './minutes.ts';
import { shelfActions } from './shelf-photos.ts';
import { postActions } from './post.ts';
import { startActions, startPage } from './start.ts';

export const countScreen: Screen = {
  view(app) {
    const done = minutes(app);
    if (done) return minutesPage(app, done);
    const count = countNow(app);
    if (!count) return startPage();
    return count.review ? reviewPage(app, count) : countingPage(app, count);
  },
  actions: { ...startActions, ...countingActions, ...postActions, ...minutesActions, ...shelfActions },
};
