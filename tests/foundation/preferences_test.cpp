/*
 * Exercises SavePreferences, LoadPreferences and LoadBufferSettings on real files in a temporary
 * folder, comparing bytes where the written form matters and fields where the reading does. Two
 * sets of defaults run through the cases: the start-up values a fresh Preferences holds, and the
 * table values that replace missing keys once a file could be opened. The buffer size and count
 * come back only through LoadBufferSettings, so a full round trip needs both readers. Each test
 * makes its own TempFolder and shares nothing with the others but the constant and helper below.
 */
#include "foundation/preferences.h"

#include <gtest/gtest.h>

#include "foundation/xml_keys.h"
#include "tests/support/temp_folder.h"

namespace {

// Compared byte for byte once encoded, so the spelling and order of the keys, the tabs and the
// line ends all count. A change to the writer's output has to be repeated here.
const char* const kDefaultPrefs =
    "<?xml version=\"1.0\"?>\n"
    "<Settings AudioBufferSize=\"2048\" AudioBufferCount=\"32\" Latency=\"16384\" Calibrated=\"0\" "
    "FollowCursor=\"1\" Monitor=\"0\" CPUSleepTime=\"5000\" DisplayMode=\"0\" Resolution=\"0\" "
    "BeatsBarMode=\"0\" ShowClipDesciptions=\"0\" RenderClips=\"1\" MuteDuringRecord=\"0\" "
    "SyncThreads=\"0\" InputLevel=\"0\"/>\n"
    "<AudioPool Path=\"/prog/Data\"/>\n"
    "<AudioCache ReadCacheSize=\"32768\" WriteCacheSize=\"65536\"/>\n"
    "<Metronome Volume=\"32\" CountInBars=\"2\" MetronomeEnabled=\"0\" CountInEnabled=\"0\" "
    "MetroType=\"0\"/>\n"
    "<RecInsertEffects>\n"
    "\t<Effect1 ID=\"0\"/>\n"
    "\t<Effect2 ID=\"0\"/>\n"
    "\t<Effect3 ID=\"0\"/>\n"
    "</RecInsertEffects>\n";

// The declaration comes first because the parser makes the elements after it its children, which
// is the shape a saved file has. The result is UTF-16 with a signature.
std::string PrefsFile(const std::string& body) {
  return Utf16Bytes("<?xml version=\"1.0\"?>\n" + body, true);
}

}  // namespace

TEST(Preferences, StartUpValuesAreWrittenExactly) {
  TempFolder dir;
  Preferences prefs;
  // The one value set by hand; the rest of the expected text comes from what Preferences holds
  // when constructed.
  prefs.poolFolder = "/prog/Data";
  ASSERT_EQ(SavePreferences(prefs, dir / "PREFS.XML"), kPreferencesDone);
  EXPECT_EQ(ReadBytes(dir / "PREFS.XML"), Utf16Bytes(kDefaultPrefs, true));
}

TEST(Preferences, EveryKeyRoundTrips) {
  TempFolder dir;
  Preferences saved;
  // Nearly every value differs from its start-up value, so a key the reader skipped would show up
  // in the second save. renderClips stays at 1, which still differs from the 0 that a missing key
  // reads as.
  saved.buffers = {4096, 16};
  saved.app.latency = 2205;
  saved.app.calibrated = 1;
  saved.app.followCursor = 0;
  saved.app.monitor = 1;
  saved.app.cpuSleepTime = 1234;
  saved.app.displayMode = 2;
  saved.app.resolution = 3;
  saved.app.beatsBarMode = 1;
  saved.app.showClipDescriptions = 1;
  saved.app.renderClips = 1;
  saved.app.muteDuringRecord = 1;
  saved.app.syncThreads = 1;
  saved.app.inputLevel = -6;
  // The bytes C3 BA are one UTF-8 letter outside ASCII, so the path only survives if it is
  // converted to UTF-16 and back correctly.
  saved.poolFolder = "/media/card/m\xC3\xBAsica";
  saved.caches = {16384, 131072};
  saved.metronome = {50, 4, 1, 1, 1};
  saved.recordInserts[1].type = 3;
  saved.recordInserts[1].keys = {{u"Mix", u"40", true}, {u"HallSize", u"12", true}};
  ASSERT_EQ(SavePreferences(saved, dir / "PREFS.XML"), kPreferencesDone);

  Preferences loaded;
  ASSERT_EQ(LoadPreferences(loaded, dir / "PREFS.XML"), kPreferencesDone);
  EXPECT_EQ(loaded.app.latency, 2205);
  // Derived on loading, not stored: 2205 frames at 44100 a second are 2205 * 1000 / 44100 = 50 ms.
  EXPECT_EQ(loaded.app.latencyMilliseconds, 50);
  EXPECT_EQ(loaded.app.inputGain, 128);  // 256 * 10^(-0.3), truncated
  // The loaded DisplayMode is 2 where the start-up value is 0.
  EXPECT_TRUE(loaded.app.layoutNeedsRebuild);
  EXPECT_EQ(loaded.poolFolder, saved.poolFolder);
  EXPECT_EQ(loaded.metronome.countInBars, 4);
  EXPECT_EQ(loaded.recordInserts[1].type, 3);
  EXPECT_EQ(loaded.recordInserts[0].type, 0);
  // The buffer geometry is read only by LoadBufferSettings, before anything else exists.
  EXPECT_EQ(loaded.buffers.size, 2048);
  EXPECT_EQ(LoadBufferSettings(dir / "PREFS.XML").size, 4096);

  // Loading left the start-up size of 2048 in place, so without this copy the second file would
  // say 2048 where the first says 4096 and the byte comparison would fail.
  loaded.buffers = saved.buffers;
  ASSERT_EQ(SavePreferences(loaded, dir / "again.xml"), kPreferencesDone);
  EXPECT_EQ(ReadBytes(dir / "again.xml"), ReadBytes(dir / "PREFS.XML"));
}

TEST(Preferences, MissingFileLeavesStartUpValues) {
  TempFolder dir;
  Preferences prefs;
  prefs.poolFolder = "/prog/Data";
  // Differs from the 0 the table gives for a missing FollowCursor, so a load that applied the
  // table without a file would be caught here.
  prefs.app.followCursor = 1;
  EXPECT_EQ(LoadPreferences(prefs, dir / "PREFS.XML"), kPreferencesMissing);
  EXPECT_EQ(prefs.poolFolder, "/prog/Data");
  EXPECT_EQ(prefs.app.followCursor, 1);
  // There is no status to look at in this call: a missing file simply gives the default geometry
  // of 2048 by 32.
  const BufferSettings buffers = LoadBufferSettings(dir / "PREFS.XML");
  EXPECT_EQ(buffers.size, 2048);
  EXPECT_EQ(buffers.count, 32);
}

TEST(Preferences, DamagedOrForeignFilesReadAsDefaults) {
  TempFolder dir;
  // The first case passes its length of 11 because its leading zero byte would otherwise end the
  // string at once. The others are a mismatched end tag, a well-formed file with a foreign
  // element, and a file cut off inside a tag.
  const std::string cases[] = {
      std::string("\x00\x01\x02garbage\xFF", 11),
      Utf16Bytes("<?xml version=\"1.0\"?><Settings Latency=\"5\"></Wrong>", true),
      Utf16Bytes("<Other/>", true),
      "<?xml version=\"1.0\"?><Settings",  // cut off: an open element is still read
  };
  for (const std::string& bytes : cases) {
    WriteBytes(dir / "PREFS.XML", bytes);
    Preferences prefs;
    prefs.poolFolder = "/prog/Data";
    prefs.metronome.volume = 32;
    // Once the file can be opened the load counts as done, even when nothing usable is in it; only
    // a file that cannot be opened gives kPreferencesMissing.
    EXPECT_EQ(LoadPreferences(prefs, dir / "PREFS.XML"), kPreferencesDone);
    // The table's values for missing keys, not the start-up ones.
    EXPECT_EQ(prefs.app.followCursor, 0);
    EXPECT_EQ(prefs.app.latency, 0);
    EXPECT_EQ(prefs.app.renderClips, 0);
    EXPECT_EQ(prefs.app.cpuSleepTime, 5000);
    EXPECT_EQ(prefs.poolFolder, "");  // the program folder becomes the pool folder
    // With no Metronome element the volume keeps what it held. When the element is there but the
    // key is missing or unreadable, it becomes 0 instead.
    EXPECT_EQ(prefs.metronome.volume, 32);
    EXPECT_EQ(prefs.caches.readCacheSize, 32768);
  }
}

TEST(Preferences, ReadsUtf8AndUnsignedUtf16Files) {
  TempFolder dir;
  // Unknown matches no field and must not disturb the keys around it.
  const std::string body =
      "<?xml version=\"1.0\"?>\n<Settings Latency=\"441\" Unknown=\"9\"/>\n"
      "<AudioPool Path=\"/caf\xC3\xA9\"/>\n";
  // The same text once as plain UTF-8 and once as UTF-16 without a signature, so the encoding has
  // to be found from the bytes alone.
  for (const std::string& bytes : {body, Utf16Bytes(body, false)}) {
    WriteBytes(dir / "PREFS.XML", bytes);
    Preferences prefs;
    ASSERT_EQ(LoadPreferences(prefs, dir / "PREFS.XML"), kPreferencesDone);
    EXPECT_EQ(prefs.app.latency, 441);
    EXPECT_EQ(prefs.app.latencyMilliseconds, 10);
    EXPECT_EQ(prefs.poolFolder, "/caf\xC3\xA9");
  }
}

TEST(Preferences, ValuesAreBoundedBeforeUse) {
  TempFolder dir;
  // Two policies show in the rows. An unusable buffer geometry is replaced by the default 2048 by
  // 32, while the other values are moved to the nearest limit: Latency to 0..44100, InputLevel to
  // -24..12 and Resolution to 0..4. So an InputLevel of 1000000 becomes 12, and -99 becomes -24.
  struct Case {
    const char* settings;
    int32_t bufferSize, bufferCount, latency, inputLevel, resolution;
  } cases[] = {
      {"AudioBufferSize=\"4096\" AudioBufferCount=\"8\"", 4096, 8, 0, 0, 0},
      {"AudioBufferSize=\"2\" AudioBufferCount=\"1\"", 2048, 32, 0, 0, 0},
      {"AudioBufferSize=\"1002\" AudioBufferCount=\"100000\"", 2048, 32, 0, 0, 0},
      {"AudioBufferSize=\"abc\" AudioBufferCount=\"-4\"", 2048, 32, 0, 0, 0},
      {"Latency=\"-5\" InputLevel=\"1000000\" Resolution=\"9\"", 2048, 32, 0, 12, 4},
      {"Latency=\"99999999\" InputLevel=\"-99\" Resolution=\"-1\"", 2048, 32, 44100, -24, 0},
  };
  for (const Case& c : cases) {
    WriteBytes(dir / "PREFS.XML", PrefsFile(std::string("<Settings ") + c.settings + "/>"));
    const BufferSettings buffers = LoadBufferSettings(dir / "PREFS.XML");
    EXPECT_EQ(buffers.size, c.bufferSize) << c.settings;
    EXPECT_EQ(buffers.count, c.bufferCount) << c.settings;
    Preferences prefs;
    LoadPreferences(prefs, dir / "PREFS.XML");
    EXPECT_EQ(prefs.app.latency, c.latency) << c.settings;
    EXPECT_EQ(prefs.app.inputLevel, c.inputLevel) << c.settings;
    EXPECT_EQ(prefs.app.resolution, c.resolution) << c.settings;
  }

  // The cache sizes follow the replacing policy: 0 and 999999999 come back as 32768 and 65536, not
  // as a limit. The metronome values are clamped, 500 to 64 and 2000000000 to 8.
  WriteBytes(dir / "PREFS.XML", PrefsFile("<AudioCache ReadCacheSize=\"0\" WriteCacheSize=\"999999999\"/>"
                                          "<Metronome Volume=\"500\" CountInBars=\"2000000000\"/>"));
  Preferences prefs;
  LoadPreferences(prefs, dir / "PREFS.XML");
  EXPECT_EQ(prefs.caches.readCacheSize, 32768);
  EXPECT_EQ(prefs.caches.writeCacheSize, 65536);
  EXPECT_EQ(prefs.metronome.volume, 64);
  EXPECT_EQ(prefs.metronome.countInBars, 8);
}

TEST(Preferences, PresentElementsWithMissingKeysTakeTheTableValues) {
  TempFolder dir;
  WriteBytes(dir / "PREFS.XML",
             PrefsFile("<Settings/><AudioCache ReadCacheSize=\"8192\"/><Metronome Volume=\"x\"/>"));
  Preferences prefs;
  // Neither number is in the file or the table, so the 65536 expected below can only have come
  // from the table and not from what was there before.
  prefs.caches = {1024, 2048};
  LoadPreferences(prefs, dir / "PREFS.XML");
  EXPECT_EQ(prefs.caches.readCacheSize, 8192);
  EXPECT_EQ(prefs.caches.writeCacheSize, 65536);
  EXPECT_EQ(prefs.metronome.volume, 0);  // present but not a number
  EXPECT_EQ(prefs.metronome.countInBars, 0);

  WriteBytes(dir / "PREFS.XML", PrefsFile("<Settings DisplayMode=\"1\"/>"));
  // A fresh object, so the flag can only have been raised by this load.
  Preferences landscape;
  LoadPreferences(landscape, dir / "PREFS.XML");
  EXPECT_TRUE(landscape.app.layoutNeedsRebuild);
}

TEST(Preferences, RecordInsertEffectsKeepTheirKeys) {
  TempFolder dir;
  // Three slots for three outcomes: an ID that no effect has, an ID of 0, and a valid ID under a
  // lower-case key, which is found because key names match without regard to case.
  WriteBytes(dir / "PREFS.XML", PrefsFile("<RecInsertEffects>"
                                          "<Effect1 ID=\"99\" Mix=\"1\"/>"
                                          "<Effect2 ID=\"0\" Mix=\"5\"/>"
                                          "<Effect3 id=\"8\" FilterType=\"2\" Mix=\"20\"/>"
                                          "</RecInsertEffects>"));
  Preferences prefs;
  prefs.recordInserts[1].type = 5;  // an ID of 0 leaves the slot as it was
  ASSERT_EQ(LoadPreferences(prefs, dir / "PREFS.XML"), kPreferencesDone);
  EXPECT_EQ(prefs.recordInserts[0].type, 0);  // no effect has type 99
  EXPECT_EQ(prefs.recordInserts[1].type, 5);
  EXPECT_EQ(prefs.recordInserts[2].type, 8);

  ASSERT_EQ(SavePreferences(prefs, dir / "out.xml"), kPreferencesDone);
  // Parsed back so that one slot can be compared alone. The key read as id is written as ID and
  // placed first, with the effect's own keys unchanged after it.
  const XmlDocNode effect3 =
      XmlOpenFile(dir / "out.xml", u"xml").Child(u"RecInsertEffects").Child(u"Effect3");
  EXPECT_EQ(XmlRender(effect3, false), u"<Effect3 ID=\"8\" FilterType=\"2\" Mix=\"20\"/>");
}

TEST(Preferences, UnwritableFolderReportsFailure) {
  TempFolder dir;
  Preferences prefs;
  // The folder named missing is never created, so the file cannot be either. The code is the same
  // one that loading gives for an absent file.
  EXPECT_EQ(SavePreferences(prefs, dir / "missing/PREFS.XML"), kPreferencesMissing);
}
