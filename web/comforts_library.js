// The game's side of the page's comforts (web/settings.js), linked with --js-library.

/* global mergeInto, LibraryManager, UTF8ToString, stringToNewUTF8 */

mergeInto(LibraryManager.library, {
  // The table of comforts as JSON; gives the stored and addressed values as "name = value"
  // lines in memory the caller frees.
  zubs_web_comforts__deps: ["$stringToNewUTF8"],
  zubs_web_comforts: function (tableJson) {
    const page = window.zubsComforts;
    const text = page ? page.takeTable(JSON.parse(UTF8ToString(tableJson))) : "";
    return stringToNewUTF8(text);
  },
  // The sound-sign comfort: Ctrl+S has just switched the answer tunes on (1) or off (0).
  zubs_web_sound_sign: function (on) {
    if (window.zubsComforts) window.zubsComforts.showSoundSign(!!on);
  },
  // The volume comfort, as a factor of the page's usual loudness.
  zubs_web_volume: function (scale) {
    if (window.zubsComforts) window.zubsComforts.state.volumeScale = scale;
  },
});
