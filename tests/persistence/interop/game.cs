// The game-side records of the interop peer, with the names and member order of our files.
using System;
using System.Collections.Generic;

[Serializable]
public class SeriVector3 {
  public float fX, fY, fZ;
}

[Serializable]
public class SeriQuaternion {
  public float fX, fY, fZ, fW;
}

[Serializable]
public class SeriTransform {
  public SeriVector3 sv3Position;
  public SeriVector3 sv3LocalScale;
  public SeriQuaternion sqRotation;
  public int iVariation;
}

[Serializable]
public class Stats {
  public bool bGlobalStats;
  public int iHighscore;
  public int iMaxIslandsReachedInAnyOrThisRun;
  public int iMaxIslandsReachedInBestRun;
  public int iMaxBuildingsInInventoryInAnyOrThisRun;
  public int iTotalNegativePoints;
  public int iTotalScore;
  public int iTotalIslandsReached;
  public int iTotalBuildingsBuilt;
  public float fTotalTimePlayed;
  public int iBuildingsBuilt;
  public int iReceivedBuildings;
  public int iBuildingPacksUnlocked;
  public List<int> liIPlacedBuildings = new List<int>();
  public List<int> liIScorePerBuilding = new List<int>();
  public List<int> liIReceivedBuildings = new List<int>();
  public List<int> liIRequiredScoreForPack = new List<int>();
  public List<int> liIWentToNextIslandAtScores = new List<int>();
}

[Serializable]
public class SaveGame {
  public List<int> liIStructIds = new List<int>();
  public List<SeriTransform> liSeriTransformsOfStructIds = new List<SeriTransform>();
  public List<int> liIPlaceableIds = new List<int>();
  public List<SeriTransform> liSeriTransOfPlaceables = new List<SeriTransform>();
  public int iDebugLinearIndexIslandGenerator;
  public PelvorinEngine.Random.State randomStateIslandCreation;
  public List<int> liIIslandsInThisRun = new List<int>();
  public int iCurrendIslandGenID = -1;
  public PelvorinEngine.Random.State randomStateBeforeColorGen;
  public int iGameVersion;
  public int iScore;
  public List<int> liIBuildingInventory = new List<int>();
  public int iRequiredScoreForNextPack;
  public int iRequiredScoreForLastPack;
  public int iUnlockedBoosterPacks;
  public int iRequiredScoreForNextIsland = -1;
  public int iScoreWhenEnteredThisIsland;
  public int iCurrentActiveIsland;
  public int iLastGottenBuildingAmountSave;
  public List<int> liIPlusBuildingButtonsIncludingBuildingCounts = new List<int>();
  public int iGameMode;
  public bool bViewingArchivedIsland;
  public bool bBBrainShuffled;
  public List<int> liIBBPackUnlockableRemaining = new List<int>();
  public List<int> liGoUnlockedBuildings = new List<int>();
  public List<int> liGoRemaining = new List<int>();
  public List<int> liGoGuaranteedNext = new List<int>();
  public List<int> liIPlacedBuildings = new List<int>();
  public List<int> liIPlacedBuildingsAmount = new List<int>();
  public PelvorinEngine.Random.State randomStateNextBuildingChoice;
  public List<int> liIBuildingButtonBuildings = new List<int>();
  public List<int> liIBuildingButtonVariations = new List<int>();
  public List<int> liIBuildingButtonVariationsNext = new List<int>();
  public List<int> liIBBPacksCurrentChoice = new List<int>();
  public Stats statsMatch = new Stats();
  public bool bApplyFileDone;
}

public class SettingsManager {
  [Serializable]
  public class SettingsData {
    [Serializable]
    public class GameplayData {
      public string currentLanguage;
      public bool bShowTutorial;
      public bool enableTooltips = true;
      public bool dragCameraInBuildmode = true;
    }

    [Serializable]
    public class VideoData {
      [Serializable]
      public class SerializableResolution {
        public int height, width, refreshRate;
      }

      public SerializableResolution resolution;
      public bool fullScreen;
      public int antiAliasing = 4;
      public bool ssao = true;
      public bool vSync = true;
      public int shadowResolution = 3;
    }

    [Serializable]
    public class AudioData {
      public float volumeMaster = 1, volumeWorld = 1, volumeScore = 1, volumeMusic = 1, volumeUI = 1;
    }

    public GameplayData gameplayData = new GameplayData();
    public VideoData videoData = new VideoData();
    public AudioData audioData = new AudioData();
  }
}
