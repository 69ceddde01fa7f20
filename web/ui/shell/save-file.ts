// Handing a file to the user: the phone's share sheet where it takes files,
// a download elsewhere (the desktop host saves downloads to its folder).
export const isPhoneOrTablet = (userAgent: string): boolean => /Android|iPhone|iPad/.test(userAgent);

export function downloadFile(file: File): void {
  const url = URL.createObjectURL(file);
  const a = Object.assign(document.createElement('a'), { href: url, download: file.name });
  a.click();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}
