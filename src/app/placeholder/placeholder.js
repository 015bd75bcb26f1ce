// Stands in for the page until it is built: shows that the native core answers.
const internals = window.__QUILLMORE_INTERNALS__;
const status = document.getElementById('status');
if (!internals) {
  status.textContent = 'Not running inside the desktop shell.';
} else {
  internals
    .invoke('load_all')
    .then((state) => {
      status.textContent = `The page is not built yet. The database holds ${state.tasks.length} tasks.`;
    })
    .catch((error) => {
      status.textContent = `The native core refused: ${error}`;
    });
}
