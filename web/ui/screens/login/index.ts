import { loginActions as signInActions } from './actions.ts';
import { padKey } from './pad.ts';

export const loginActions = { ...signInActions, padKey };
export { loginEnter } from './actions.ts';
export { loginPage, openingPage, recoveredText } from './view.ts';
