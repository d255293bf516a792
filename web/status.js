// The status line in the bar: one message at a time, an error in red.
// An error stays until something else is said.
const statusLine = document.getElementById('status');

export function say(text, isError) {
  statusLine.textContent = text;
  statusLine.title = text;
  statusLine.className = isError ? 'error' : '';
}

export function showingError() {
  return statusLine.classList.contains('error');
}
