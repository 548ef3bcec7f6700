// Full screen through the Fullscreen API, asked for by the settings panel. Main thread only.
mergeInto(LibraryManager.library, {
  $TRFullscreen: {
    // Counts the page's word on full screen: each change, and each request refused.
    news: 0,
  },

  // Full screen through the Fullscreen API: -1 when the page cannot have it (a phone's
  // browser without it, a frame that may not), else 1 in full screen and 0 not. `news`
  // receives a count that moves whenever the page has said something since.
  tr_page_fullscreen_state__deps: ['$TRFullscreen'],
  tr_page_fullscreen_state: function(news) {
    HEAP32[news >> 2] = TRFullscreen.news;
    if (!document.fullscreenEnabled) return -1;
    return document.fullscreenElement ? 1 : 0;
  },

  // Asks for full screen or out of it. Browsers grant it only just after the person
  // touched the page or pressed a key, which the tap on the control was.
  tr_page_fullscreen_ask__deps: ['$TRFullscreen'],
  tr_page_fullscreen_ask: function(on) {
    const refused = (e) => {
      console.log('threerooms: the browser kept the page as it was (' + e + ')');
      TRFullscreen.news++;
    };
    try {
      if (on && !document.fullscreenElement) {
        document.documentElement.requestFullscreen({navigationUI: 'hide'}).catch(refused);
      } else if (!on && document.fullscreenElement) {
        document.exitFullscreen().catch(refused);
      }
    } catch (e) {
      refused(e);
    }
  },
});
