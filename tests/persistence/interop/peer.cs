// Interop peer: writes and reads our file kinds with the standard BinaryFormatter.
//   peer write KIND FILE   KIND: save, stats, settings, settings-null
//   peer dump FILE         prints the decoded record as JSON (fields in declaration order)
//   peer again IN OUT      decodes IN and writes the record to OUT
//   peer time FILE N [OUT] decodes FILE, then times N encodes and N decodes of that record (each a
//                          fresh call after one untimed warm-up) and writes its encoding to OUT
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public static class Peer {
  static void SetSize<T>(List<T> list, int size) {
    // A list whose array keeps old values past its size, as a cleared list of ints does.
    typeof(List<T>).GetField("_size", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(list, size);
  }

  static SeriTransform Transform(int i) {
    var t = new SeriTransform();
    t.sv3Position = new SeriVector3 { fX = 0.5f * i, fY = -1.75f, fZ = 1e-5f * i };
    t.sv3LocalScale = new SeriVector3 { fX = 1, fY = 2, fZ = 0.1f * i };
    t.sqRotation = new SeriQuaternion { fX = 0.1f, fY = 0.2f * i, fZ = -0.3f, fW = 0.95f };
    t.iVariation = i % 4;
    return t;
  }

  static Stats MakeStats(bool global) {
    var s = new Stats();
    s.bGlobalStats = global;
    s.iHighscore = 4321;
    s.iMaxIslandsReachedInAnyOrThisRun = 3;
    s.iMaxIslandsReachedInBestRun = 2;
    s.iMaxBuildingsInInventoryInAnyOrThisRun = 14;
    s.iTotalNegativePoints = 77;
    s.iTotalScore = 98765;
    s.iTotalIslandsReached = 31;
    s.iTotalBuildingsBuilt = 1001;
    s.fTotalTimePlayed = 3600.25f;
    s.iBuildingsBuilt = 55;
    s.iReceivedBuildings = 60;
    s.iBuildingPacksUnlocked = 12;
    s.liIPlacedBuildings = new List<int>(32) { 1, 2, -1, 3 };
    s.liIScorePerBuilding = new List<int> { 5, 6, 200, -4, 99 };
    SetSize(s.liIScorePerBuilding, 4);
    s.liIReceivedBuildings = new List<int>();
    s.liIRequiredScoreForPack = new List<int> { 7, 8, 9 };
    SetSize(s.liIRequiredScoreForPack, 0);
    s.liIWentToNextIslandAtScores = new List<int> { 1500 };
    return s;
  }

  static SaveGame MakeSave() {
    var g = new SaveGame();
    g.liIStructIds = new List<int> { 10, 11, 12 };
    for (int i = 0; i < 3; ++i) g.liSeriTransformsOfStructIds.Add(Transform(i));
    g.liIPlaceableIds = new List<int>(64) { 0, 1, -1 };
    g.liSeriTransOfPlaceables = new List<SeriTransform>(1024);
    for (int i = 0; i < 3; ++i) g.liSeriTransOfPlaceables.Add(Transform(20 + i));
    g.iDebugLinearIndexIslandGenerator = 6;
    g.randomStateIslandCreation = new PelvorinEngine.Random.State { s0 = 1, s1 = -2, s2 = 3, s3 = int.MinValue };
    g.liIIslandsInThisRun = new List<int> { 4, 8, 15 };
    g.iCurrendIslandGenID = 16;
    g.randomStateBeforeColorGen = new PelvorinEngine.Random.State { s0 = 23, s1 = 42, s2 = int.MaxValue, s3 = 0 };
    g.iGameVersion = 2;
    g.iScore = 777;
    g.liIBuildingInventory = new List<int> { 10, 3, 11, 1, 99, 99 };
    SetSize(g.liIBuildingInventory, 4);
    g.iRequiredScoreForNextPack = 800;
    g.iRequiredScoreForLastPack = 700;
    g.iUnlockedBoosterPacks = 9;
    g.iRequiredScoreForNextIsland = 1000;
    g.iScoreWhenEnteredThisIsland = 300;
    g.iCurrentActiveIsland = 3;
    g.iLastGottenBuildingAmountSave = 5;
    g.liIPlusBuildingButtonsIncludingBuildingCounts = new List<int> { 3 };
    g.iGameMode = 0;
    g.bViewingArchivedIsland = false;
    g.bBBrainShuffled = true;
    g.liIBBPackUnlockableRemaining = new List<int> { -2, 5 };
    g.liGoUnlockedBuildings = new List<int> { 10, 11, 12, 13 };
    g.liGoRemaining = new List<int> { 1, 2, 3 };
    g.liGoRemaining.Clear();
    g.liGoGuaranteedNext = new List<int>();
    g.liIPlacedBuildings = new List<int> { 10 };
    g.liIPlacedBuildingsAmount = new List<int> { 2 };
    g.randomStateNextBuildingChoice = new PelvorinEngine.Random.State { s0 = -9, s1 = 8, s2 = -7, s3 = 6 };
    g.liIBuildingButtonBuildings = new List<int> { 10, 13 };
    g.liIBuildingButtonVariations = new List<int> { 31337, -1 };
    g.liIBuildingButtonVariationsNext = new List<int> { 5, 6 };
    g.liIBBPacksCurrentChoice = new List<int>();
    g.statsMatch = MakeStats(false);
    g.bApplyFileDone = true;
    // A transform list whose array still holds an element past its size.
    SetSize(g.liSeriTransformsOfStructIds, 2);
    return g;
  }

  static SettingsManager.SettingsData MakeSettings(bool withOptional) {
    var d = new SettingsManager.SettingsData();
    d.gameplayData.currentLanguage = withOptional ? "Deutsch \u00e9\u4e2d" : null;
    d.gameplayData.bShowTutorial = true;
    d.gameplayData.enableTooltips = false;
    d.gameplayData.dragCameraInBuildmode = true;
    if (withOptional)
      d.videoData.resolution = new SettingsManager.SettingsData.VideoData.SerializableResolution { height = 1440, width = 2560, refreshRate = 165 };
    d.videoData.fullScreen = true;
    d.videoData.antiAliasing = 2;
    d.videoData.ssao = false;
    d.videoData.vSync = true;
    d.videoData.shadowResolution = 0;
    d.audioData.volumeMaster = 0.8f;
    d.audioData.volumeWorld = 0.1f;
    d.audioData.volumeScore = 0;
    d.audioData.volumeMusic = 1;
    d.audioData.volumeUI = 0.333f;
    return d;
  }

  static void Json(object o, StringBuilder sb) {
    if (o == null) { sb.Append("null"); return; }
    if (o is bool) { sb.Append((bool)o ? "true" : "false"); return; }
    if (o is int) { sb.Append(((int)o).ToString(CultureInfo.InvariantCulture)); return; }
    if (o is float) { sb.Append(((double)(float)o).ToString("R", CultureInfo.InvariantCulture)); return; }
    if (o is string) {
      sb.Append('"');
      foreach (char c in (string)o) {
        if (c == '"' || c == '\\') sb.Append('\\').Append(c);
        else if (c < 0x20) sb.AppendFormat("\\u{0:x4}", (int)c);
        else sb.Append(c);
      }
      sb.Append('"');
      return;
    }
    if (o is IList) {
      sb.Append('[');
      bool first = true;
      foreach (object e in (IList)o) {
        if (!first) sb.Append(',');
        first = false;
        Json(e, sb);
      }
      sb.Append(']');
      return;
    }
    var fields = o.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance);
    Array.Sort(fields, (a, b) => a.MetadataToken.CompareTo(b.MetadataToken));
    sb.Append('{');
    for (int i = 0; i < fields.Length; ++i) {
      if (i > 0) sb.Append(',');
      sb.Append('"').Append(fields[i].Name).Append("\":");
      Json(fields[i].GetValue(o), sb);
    }
    sb.Append('}');
  }

  static byte[] Encode(object o) {
    var m = new MemoryStream();
    new BinaryFormatter().Serialize(m, o);
    return m.ToArray();
  }

  static object Read(string file) {
    using (var s = File.OpenRead(file)) return new BinaryFormatter().Deserialize(s);
  }

  public static int Main(string[] args) {
    if (args.Length == 3 && args[0] == "write") {
      object o;
      switch (args[1]) {
        case "save": o = MakeSave(); break;
        case "stats": o = MakeStats(true); break;
        case "settings": o = MakeSettings(true); break;
        case "settings-null": o = MakeSettings(false); break;
        default: Console.Error.WriteLine("unknown kind " + args[1]); return 2;
      }
      using (var s = File.Create(args[2])) new BinaryFormatter().Serialize(s, o);
      return 0;
    }
    if (args.Length == 2 && args[0] == "dump") {
      var sb = new StringBuilder();
      Json(Read(args[1]), sb);
      Console.OutputEncoding = new UTF8Encoding(false);
      Console.WriteLine(sb.ToString());
      return 0;
    }
    if (args.Length == 3 && args[0] == "again") {
      object o = Read(args[1]);
      using (var s = File.Create(args[2])) new BinaryFormatter().Serialize(s, o);
      return 0;
    }
    if ((args.Length == 3 || args.Length == 4) && args[0] == "time") {
      object o = Read(args[1]);
      int n = int.Parse(args[2], CultureInfo.InvariantCulture);
      // One untimed call each way warms the code; then n fresh calls each (a new formatter and
      // stream per call), timed one by one.
      byte[] bytes = Encode(o);
      new BinaryFormatter().Deserialize(new MemoryStream(bytes));
      double writeSum = 0, writeMin = double.MaxValue, readSum = 0, readMin = double.MaxValue;
      for (int i = 0; i < n; ++i) {
        var sw = Stopwatch.StartNew();
        bytes = Encode(o);
        double ms = sw.Elapsed.TotalMilliseconds;
        writeSum += ms;
        writeMin = Math.Min(writeMin, ms);
      }
      for (int i = 0; i < n; ++i) {
        var sw = Stopwatch.StartNew();
        new BinaryFormatter().Deserialize(new MemoryStream(bytes));
        double ms = sw.Elapsed.TotalMilliseconds;
        readSum += ms;
        readMin = Math.Min(readMin, ms);
      }
      if (args.Length == 4) File.WriteAllBytes(args[3], bytes);
      Console.WriteLine(string.Format(CultureInfo.InvariantCulture,
          "write_ms {0:R} read_ms {1:R} write_min_ms {2:R} read_min_ms {3:R} bytes {4}",
          writeSum / n, readSum / n, writeMin, readMin, bytes.Length));
      return 0;
    }
    Console.Error.WriteLine("usage: peer write KIND FILE | dump FILE | again IN OUT | time FILE N [OUT]");
    return 2;
  }
}
