import { loginActions as signInActions } from './actions.ts';
import { managerActions } from './manager-call.ts';
import { padKey } from './pad.ts';

export const loginActions = { ...signInActions, ...managerActions, padKey };
export { loginEnter } from './actions.ts';
export { callManager, managerSheet } from './manager-call.ts';
export { loginPage, openingPage, recoveredText } from './view.ts';
