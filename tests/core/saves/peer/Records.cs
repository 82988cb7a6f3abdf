// Record classes of the game's save files as a .NET program declares them, so Mono's
// BinaryFormatter writes and reads the same streams the game does.
using System;
using System.Collections.Generic;

[Serializable]
public class Continent
{
    public string Id;
    public int Level;
    public int MaxResetLevel;
    public double RemainingExp;
    public double Money;
    public List<Passage> Passages;
    public List<IBooster> Boosters;
    public List<IContinentUpgrade> Ugrades;
    public DateTime EnterBackgroundDate;
    public TimeSpan OfflineRewardTimeSpan;
}

namespace Quavelo
{
    [Serializable]
    public class World
    {
        public Action<double> OnChanged;
        private double _money;
        public double Money { get { return _money; } set { _money = value; } }
    }

    [Serializable]
    public class PassageImproveData
    {
        public List<string> Objects;
    }
}

[Serializable]
public class Passage
{
    public string Id;
    public bool IsBought;
    public bool IsUnlocked;
    public List<PassageHouse> Houses;
    public List<CrewMember> Crew;
    public List<GeneralPassageTransportUpgrade> FerriesUpgrades;
    public List<Transport> Transports;
}

[Serializable]
public class PassageHouse
{
    public string Id;
    public bool IsBought;
}

[Serializable]
public class PassageLighthouse : PassageHouse
{
    public int Level;
}

[Serializable]
public class CrewMember
{
    public string Id;
    public int Level;
}

[Serializable]
public class GeneralPassageTransportUpgrade
{
    public string Id;
    public int Level;
}

[Serializable]
public class Transport
{
    public string Id;
    public int Level;
}

public enum BoosterType
{
    None = 0,
    Autotap = 1,
    Income2X = 2,
    Collect1 = 3
}

public interface IBooster
{
}

[Serializable]
public abstract class BoosterBase : IBooster
{
    public BoosterType BoosterType;
}

[Serializable]
public class BoosterIncome : BoosterBase
{
    public bool IsActive { get; set; }
    public float RemainTime;
}

[Serializable]
public class BoosterAutotap : BoosterBase
{
    public float RemainTime;
}

[Serializable]
public class BoosterCollect : BoosterBase
{
}

public interface IContinentUpgrade
{
    string Id { get; }
    int Level { get; }
}

[Serializable]
public abstract class ContinentUpgrade : IContinentUpgrade
{
    private string _id;
    private int _level;
    protected ContinentUpgrade(string id, int level) { _id = id; _level = level; }
    public string Id { get { return _id; } }
    public int Level { get { return _level; } }
}

[Serializable]
public class ContinentUpgradeIncome : ContinentUpgrade
{
    public ContinentUpgradeIncome(string id, int level) : base(id, level) { }
}

[Serializable]
public class ContinentUpgradeReset : ContinentUpgrade
{
    public ContinentUpgradeReset(string id, int level) : base(id, level) { }
}

public class DoubloonsGenerator
{
    [Serializable]
    public class State
    {
        public int _generatedCount;
        public DateTime _lastActiveDate;
    }
}
