// This build's version, the same text the served version.json carries.
declare const QORVANA_VERSION: string;
declare const QORVANA_RELEASE_DATE: string;

export const VERSION_NUMBER = QORVANA_VERSION;
export const RELEASE_DATE = QORVANA_RELEASE_DATE;
export const VERSION = `v${VERSION_NUMBER} · ${RELEASE_DATE}`;
