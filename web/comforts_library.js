// The game's side of the page's comforts (web/settings.js), linked with --js-library.

mergeInto(LibraryManager.library, {
  // The table of comforts as JSON, once at start, before the game asks for their values.
  zubs_web_comforts: function (tableJson) {
    if (window.zubsComforts) window.zubsComforts.takeTable(JSON.parse(UTF8ToString(tableJson)));
  },
  // The stored or addressed value of the comfort of that name, in memory the caller frees,
  // or null when the page has none.
  zubs_web_comfort_value__deps: ["$stringToNewUTF8"],
  zubs_web_comfort_value: function (name) {
    const value = window.zubsComforts ? window.zubsComforts.valueOf(UTF8ToString(name)) : null;
    return value === null ? 0 : stringToNewUTF8(value);
  },
  // The sound-sign comfort: Ctrl+S has just switched the answer tunes on (1) or off (0).
  zubs_web_sound_sign: function (on) {
    if (window.zubsComforts) window.zubsComforts.showSoundSign(!!on);
  },
  // The voice comfort: the words to say now, cutting any still being said ("" hushes).
  zubs_web_say: function (text) {
    if (window.zubsComforts) window.zubsComforts.say(UTF8ToString(text));
  },
  // The volume comfort, as a factor of the page's usual loudness.
  zubs_web_volume: function (scale) {
    if (window.zubsComforts) window.zubsComforts.state.volumeScale = scale;
  },
});
