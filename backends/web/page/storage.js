// The saved game in the page's localStorage. Main thread only.
mergeInto(LibraryManager.library, {
  // The saved game: one entry of the page's localStorage, written whole, which is one
  // atomic step in every browser. Reading gives a string the caller frees, or 0 when there
  // is none; `status` says 0 absent, 1 read, 2 the storage cannot be used.
  tr_storage_read: function(key, status) {
    let text = null;
    try {
      text = window.localStorage.getItem(UTF8ToString(key));
    } catch (e) {
      HEAP32[status >> 2] = 2;
      return 0;
    }
    if (text === null) {
      HEAP32[status >> 2] = 0;
      return 0;
    }
    HEAP32[status >> 2] = 1;
    const size = lengthBytesUTF8(text) + 1;
    const ptr = _malloc(size);
    stringToUTF8(text, ptr, size);
    return ptr;
  },

  // 0 when another tab holds the saved game (see index.html): this one must write nothing.
  tr_storage_owned: function() {
    return window.threerooms && window.threerooms.savesHere === false ? 0 : 1;
  },

  tr_storage_write: function(key, text) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
      return 1;
    } catch (e) {
      return 0;
    }
  },
});
