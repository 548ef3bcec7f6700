// Sound through Web Audio. Clips arrive as 16-bit mono PCM and become the browser's own
// buffers; music and every other sound each go through a gain the player's volumes set.
// Main thread only.
mergeInto(LibraryManager.library, {
  $TRSound: {
    audio: null,
    // The player's volumes, each a gain node that every track or every other sound goes
    // through, and the shares asked for (kept until the context exists).
    musicGain: null,
    soundGain: null,
    volumes: {music: 1, sound: 1},
    sounds: [],  // by id: AudioBuffer
    music: [],   // by id: the source looping it now
    pausedAudio: false,

    audioContext: function() {
      if (!TRSound.audio) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return null;
        TRSound.audio = new Context();
        TRSound.musicGain = TRSound.audio.createGain();
        TRSound.soundGain = TRSound.audio.createGain();
        TRSound.musicGain.connect(TRSound.audio.destination);
        TRSound.soundGain.connect(TRSound.audio.destination);
        TRSound.applyVolumes();
        // Browsers hold sound back until the person has touched the page.
        const wake = () => {
          if (!TRSound.pausedAudio && TRSound.audio.state === 'suspended') TRSound.audio.resume();
        };
        for (const type of ['pointerdown', 'pointerup', 'touchend', 'keydown']) {
          window.addEventListener(type, wake, {capture: true});
        }
      }
      return TRSound.audio;
    },

    applyVolumes: function() {
      if (!TRSound.musicGain) return;
      TRSound.musicGain.gain.value = TRSound.volumes.music;
      TRSound.soundGain.gain.value = TRSound.volumes.sound;
    },

    // For the browser test: the gains the player's volumes set.
    expose: function() {
      window.threerooms.gains = () => TRSound.musicGain ? {music: TRSound.musicGain.gain.value,
                                                           sound: TRSound.soundGain.gain.value}
                                                        : null;
    },
  },

  tr_audio_available__deps: ['$TRSound'],
  tr_audio_available: function() {
    return TRSound.audioContext() ? 1 : 0;
  },

  tr_audio_keep__deps: ['$TRSound'],
  tr_audio_keep: function(id, samples, count, rate) {
    const ctx = TRSound.audioContext();
    if (!ctx || count <= 0) return 0;
    const buffer = ctx.createBuffer(1, count, rate);
    const data = buffer.getChannelData(0);
    const pcm = HEAP16.subarray(samples >> 1, (samples >> 1) + count);
    for (let i = 0; i < count; ++i) data[i] = pcm[i] / 32768;
    TRSound.sounds[id] = buffer;
    return 1;
  },

  tr_audio_play__deps: ['$TRSound'],
  tr_audio_play: function(id) {
    const ctx = TRSound.audio;
    const buffer = TRSound.sounds[id];
    if (!ctx || !buffer) return;
    const source = ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(TRSound.soundGain);
    source.start();
  },

  tr_audio_loop__deps: ['$TRSound'],
  tr_audio_loop: function(id, on) {
    const ctx = TRSound.audio;
    const playing = TRSound.music[id];
    if (playing) {
      if (on) return;
      playing.stop();
      playing.disconnect();
      delete TRSound.music[id];
      return;
    }
    const buffer = TRSound.sounds[id];
    if (!on || !ctx || !buffer) return;
    const source = ctx.createBufferSource();
    source.buffer = buffer;
    source.loop = true;
    source.connect(TRSound.musicGain);
    source.start();
    TRSound.music[id] = source;
  },

  tr_audio_volumes__deps: ['$TRSound'],
  tr_audio_volumes: function(music, sound) {
    TRSound.volumes = {music: music, sound: sound};
    TRSound.applyVolumes();
  },

  tr_audio_hold__deps: ['$TRSound'],
  tr_audio_hold: function(on) {
    TRSound.pausedAudio = !!on;
    const ctx = TRSound.audio;
    if (!ctx) return;
    if (on) {
      ctx.suspend();
    } else {
      ctx.resume();
    }
  },
});
