// Opening an address in a new tab of the browser. Main thread only.
mergeInto(LibraryManager.library, {
  tr_browser_open: function(url) {
    const page = window.open(UTF8ToString(url), '_blank');
    if (!page) return 0;
    try {
      page.opener = null;  // the page opened cannot reach back into the game
    } catch (e) {
    }
    return 1;
  },
});
