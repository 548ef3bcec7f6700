// Sound through Web Audio. Clips arrive as 16-bit mono PCM and become the browser's own
// buffers; music and every other sound each go through a gain the player's volumes set, the
// music steps back under fanfares, and everything meets in a limiter. Main thread only.
mergeInto(LibraryManager.library, {
  $TRSound: {
    audio: null,
    // The player's volumes, each a gain node that every track or every other sound goes
    // through, and the shares asked for (kept until the context exists).
    musicGain: null,
    soundGain: null,
    // The music's own step back under fanfares, and until when (the context's time).
    duckGain: null,
    duckUntil: 0,
    ducks: 0,  // fanfares that ducked it, and the last one's step, for the browser test
    lastDuck: null,
    limiter: null,
    volumes: {music: 1, sound: 1},
    sounds: [],  // by id: AudioBuffer
    music: [],   // by id: the source looping it now
    wantedLoops: {},  // by id: music asked for before the page had its sound
    pausedAudio: false,

    // The page's sound, made on the person's first touch or key and not before: browsers
    // keep a context made earlier silent, and say so on the console. Until then the clips
    // are kept and the music wanted is remembered, to start with the first touch.
    audioContext: function() {
      return TRSound.audio || null;
    },

    audioClass: function() {
      return window.AudioContext || window.webkitAudioContext || null;
    },

    armAudio: function() {
      if (TRSound.audioArmed || !TRSound.audioClass()) return;
      TRSound.audioArmed = true;
      const wake = () => {
        if (!TRSound.audio) {
          TRSound.audio = new (TRSound.audioClass())();
          TRSound.musicGain = TRSound.audio.createGain();
          TRSound.soundGain = TRSound.audio.createGain();
          TRSound.duckGain = TRSound.audio.createGain();
          const output = TRSound.mixOutput(TRSound.audio);
          TRSound.limiter = output.limiter;
          TRSound.musicGain.connect(TRSound.duckGain);
          TRSound.duckGain.connect(output.input);
          TRSound.soundGain.connect(output.input);
          TRSound.applyVolumes();
          if (TRSound.pausedAudio) TRSound.audio.suspend();
          for (const id of Object.keys(TRSound.wantedLoops)) TRSound.startLoop(id);
          TRSound.wantedLoops = {};
        }
        if (!TRSound.pausedAudio && TRSound.audio.state === 'suspended') TRSound.audio.resume();
      };
      for (const type of ['pointerdown', 'pointerup', 'touchend', 'keydown']) {
        window.addEventListener(type, wake, {capture: true});
      }
    },

    startLoop: function(id) {
      const buffer = TRSound.sounds[id];
      if (!buffer || TRSound.music[id]) return;
      const source = TRSound.audio.createBufferSource();
      source.buffer = buffer;
      source.loop = true;
      source.connect(TRSound.musicGain);
      source.start();
      TRSound.music[id] = source;
    },

    // Where every sound meets: a compressor set as a limiter (a hard knee at -2 dBFS, the
    // steepest ratio, the quickest attack), then a gain that takes back the make-up gain
    // browsers add to it (so what stays under the threshold plays at its own level, as on the
    // desktop), then a curve that rounds off whatever still gets through the compressor's
    // attack, so that no sample reaches full scale. Built the same in an offline context for
    // the browser test.
    mixOutput: function(ctx) {
      const threshold = -2;
      const ratio = 20;
      const limiter = ctx.createDynamicsCompressor();
      limiter.threshold.value = threshold;
      limiter.knee.value = 0;
      limiter.ratio.value = ratio;
      limiter.attack.value = 0;
      limiter.release.value = 0.1;
      // The make-up gain lifts a full-scale signal back to full scale, softened by a power
      // of 0.6: full scale comes out of the curve at threshold - threshold / ratio dB.
      const makeUpDb = 0.6 * -(threshold - threshold / ratio);
      const unMakeUp = ctx.createGain();
      unMakeUp.gain.value = Math.pow(10, -makeUpDb / 20);
      const rounding = ctx.createWaveShaper();
      const points = 4097;
      const curve = new Float32Array(points);
      const knee = 0.85;
      const room = 0.97 - knee;
      for (let i = 0; i < points; ++i) {
        const x = (i / (points - 1)) * 2 - 1;
        const size = Math.abs(x);
        const y = size <= knee ? size : knee + room * Math.tanh((size - knee) / room);
        curve[i] = Math.sign(x) * y;
      }
      rounding.curve = curve;
      limiter.connect(unMakeUp);
      unMakeUp.connect(rounding);
      rounding.connect(ctx.destination);
      return {input: limiter, limiter: limiter};
    },

    applyVolumes: function() {
      if (!TRSound.musicGain) return;
      TRSound.musicGain.gain.value = TRSound.volumes.music;
      TRSound.soundGain.gain.value = TRSound.volumes.sound;
    },

    // For the browser test: the gains the player's volumes set, the mix's limiter and
    // ducking, and the peak of two full-scale clips mixed through the same limiter offline
    // (with the level of a quiet tone beside it, which must pass as it is).
    expose: function() {
      window.threerooms.mixer = () => TRSound.limiter ? {
        ducks: TRSound.ducks,
        lastDuck: TRSound.lastDuck,
        threshold: TRSound.limiter.threshold.value,
        ratio: TRSound.limiter.ratio.value,
      } : null;
      window.threerooms.limiterTest = () => {
        const rate = 44100;
        const render = (amplitudes) => {
          const ctx = new OfflineAudioContext(1, rate, rate);
          const output = TRSound.mixOutput(ctx);
          for (const tone of amplitudes) {
            const buffer = ctx.createBuffer(1, rate, rate);
            const data = buffer.getChannelData(0);
            for (let i = 0; i < rate; ++i) {
              data[i] = tone.amplitude * Math.sin(2 * Math.PI * tone.hz * i / rate);
            }
            const source = ctx.createBufferSource();
            source.buffer = buffer;
            source.connect(output.input);
            source.start();
          }
          return ctx.startRendering().then((rendered) => {
            const out = rendered.getChannelData(0);
            let whole = 0;
            let settled = 0;
            for (let i = 0; i < rate; ++i) {
              whole = Math.max(whole, Math.abs(out[i]));
              if (i >= rate / 2) settled = Math.max(settled, Math.abs(out[i]));
            }
            return {whole: whole, settled: settled};
          });
        };
        return render([{hz: 110, amplitude: 1}, {hz: 1770, amplitude: 1}]).then((loud) =>
            render([{hz: 440, amplitude: 0.25}]).then((quiet) =>
                ({loudPeak: loud.whole, quietPeak: quiet.settled})));
      };
      window.threerooms.gains = () => TRSound.musicGain ? {music: TRSound.musicGain.gain.value,
                                                           sound: TRSound.soundGain.gain.value}
                                                        : null;
    },
  },

  tr_audio_available__deps: ['$TRSound'],
  tr_audio_available: function() {
    TRSound.armAudio();
    return TRSound.audioClass() ? 1 : 0;
  },

  tr_audio_keep__deps: ['$TRSound'],
  tr_audio_keep: function(id, samples, count, rate) {
    if (!TRSound.audioClass() || count <= 0) return 0;
    const buffer = new AudioBuffer({numberOfChannels: 1, length: count, sampleRate: rate});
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

  // The music steps down (-9 dB, as on the desktop) over an eighth of a second and back up
  // after the fanfare, or after the last of several.
  tr_audio_duck__deps: ['$TRSound'],
  tr_audio_duck: function(seconds) {
    const ctx = TRSound.audio;
    if (!ctx) return;
    const ducked = 0.35;
    const ramp = 0.125;
    const now = ctx.currentTime;
    const gain = TRSound.duckGain.gain;
    const until = Math.max(TRSound.duckUntil, now + seconds, now + ramp);
    gain.cancelScheduledValues(now);
    gain.setValueAtTime(gain.value, now);
    gain.linearRampToValueAtTime(ducked, now + ramp);
    gain.setValueAtTime(ducked, until);
    gain.linearRampToValueAtTime(1, until + ramp);
    TRSound.duckUntil = until;
    TRSound.ducks++;
    TRSound.lastDuck = {to: ducked, seconds: until - now};
  },

  tr_audio_loop__deps: ['$TRSound'],
  tr_audio_loop: function(id, on) {
    if (!TRSound.audio) {
      if (on) {
        TRSound.wantedLoops[id] = true;
      } else {
        delete TRSound.wantedLoops[id];
      }
      return;
    }
    const playing = TRSound.music[id];
    if (playing && !on) {
      playing.stop();
      playing.disconnect();
      delete TRSound.music[id];
    } else if (on) {
      TRSound.startLoop(id);
    }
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
