// The replay of a script named in the address (index.html?script=NAME):
// read from this site only, before the program starts, and run as
// --headless --script in a folder of its own that goes with the page.
import {params} from './state.js';

export const replayName = params.get('script');
export const replayDir = '/replay';

// The script's text; refused when the name leads off this site.
export function fetchReplay() {
  let url;
  try {
    url = new URL(replayName, location.href);
  } catch (e) {
    url = null;
  }
  if (!url || url.origin !== location.origin) {
    return Promise.reject(new Error(`cannot read the script '${replayName}': not on this site`));
  }
  return fetch(url, {cache: 'no-store'}).then((response) => {
    if (!response.ok) {
      throw new Error(`cannot read the script '${replayName}' (${response.status})`);
    }
    return response.text();
  }, () => {
    throw new Error(`cannot read the script '${replayName}'`);
  });
}
