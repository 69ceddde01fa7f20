export { loginActions, loginEnter } from './actions.ts';
export { loginPage, openingPage, recoveredText } from './view.ts';
