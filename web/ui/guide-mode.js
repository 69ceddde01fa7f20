// ?m=acct shows the accountant's parts of the guide too. A file of its own:
// the program's content policy runs no inline script.
if (new URLSearchParams(location.search).get('m') === 'acct') document.body.classList.add('acct');
