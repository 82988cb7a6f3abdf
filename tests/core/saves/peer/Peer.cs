// Test peer: writes sample save files with Mono's BinaryFormatter, dumps any save file as the
// same JSON form as `quavelo save dump`, and times Mono's own serializer for comparison.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

static class Peer
{
    static int Main(string[] args)
    {
        if (args.Length == 2 && args[0] == "gen") { Gen(args[1]); return 0; }
        if (args.Length == 2 && args[0] == "dump") { Console.Write(Dump(Read(args[1]))); return 0; }
        if (args.Length == 3 && args[0] == "bench") { Bench(args[1], int.Parse(args[2])); return 0; }
        Console.Error.WriteLine("usage: peer.exe gen DIR | dump FILE | bench FILE N");
        return 2;
    }

    static object Read(string file)
    {
        using (var f = File.OpenRead(file)) return new BinaryFormatter().Deserialize(f);
    }

    static void Write(string file, object o)
    {
        using (var f = File.Create(file)) new BinaryFormatter().Serialize(f, o);
    }

    static List<T> ListOf<T>(int n, Func<int, T> make)
    {
        var l = new List<T>();
        for (int i = 0; i < n; i++) l.Add(make(i));
        return l;
    }

    static Passage MakePassage(string id, int houses, int vehicles)
    {
        var p = new Passage { Id = id, IsBought = true, IsUnlocked = true };
        p.Houses = ListOf<PassageHouse>(houses, i => i == 1
            ? (PassageHouse)new PassageLighthouse { Id = "passage_house_lighthouse", IsBought = true, Level = 3 }
            : new PassageHouse { Id = "passage_house_" + i, IsBought = i % 2 == 0 });
        p.Crew = ListOf(1, i => new CrewMember { Id = "crew_captain_id", Level = 2 });
        p.FerriesUpgrades = ListOf(0, i => new GeneralPassageTransportUpgrade());
        p.Transports = ListOf(vehicles, i => new Transport { Id = "ferry_" + i, Level = i + 1 });
        return p;
    }

    static void Gen(string dir)
    {
        Directory.CreateDirectory(dir);
        var c = new Continent
        {
            Id = "continent_1", Level = 7, MaxResetLevel = 2, RemainingExp = 1234.5, Money = 0.1,
            EnterBackgroundDate = new DateTime(2024, 5, 1, 12, 0, 0, DateTimeKind.Local),
            OfflineRewardTimeSpan = TimeSpan.FromMinutes(90)
        };
        c.Passages = new List<Passage> { MakePassage("passage_1", 4, 5), MakePassage("passage_2", 1, 4) };
        c.Boosters = new List<IBooster> {
            new BoosterIncome { IsActive = true, RemainTime = 12.25f, BoosterType = BoosterType.Income2X },
            new BoosterAutotap { RemainTime = 0.1f, BoosterType = BoosterType.Autotap },
            new BoosterCollect { BoosterType = BoosterType.Collect1 } };
        c.Ugrades = new List<IContinentUpgrade> {
            new ContinentUpgradeIncome("upgrade_income", 2), new ContinentUpgradeReset("upgrade_reset", 1) };
        Write(Path.Combine(dir, "Continent_continent_1.dat"), c);

        var c2 = new Continent
        {
            Id = "continent_2 \u00e9\u00e8 \u6e2f " + new string('x', 140), Level = 1, Money = 98765.4321,
            EnterBackgroundDate = new DateTime(2023, 12, 31, 23, 59, 59, DateTimeKind.Utc),
            OfflineRewardTimeSpan = TimeSpan.Zero
        };
        c2.Passages = new List<Passage>();
        c2.Boosters = null;
        c2.Ugrades = new List<IContinentUpgrade>();
        Write(Path.Combine(dir, "Continent_continent_2.dat"), c2);

        var w = new Quavelo.World { Money = 1e15 + 0.5 };
        Write(Path.Combine(dir, "World.dat"), w);

        var s = new DoubloonsGenerator.State { _generatedCount = 3, _lastActiveDate = new DateTime(2020, 2, 29, 1, 2, 3) };
        Write(Path.Combine(dir, "DoubloonsGeneratorState.dat"), s);
        // The game writes the generator's stamp as local time, like the continents' background stamps.
        var sl = new DoubloonsGenerator.State { _generatedCount = 4, _lastActiveDate = new DateTime(2030, 6, 15, 14, 30, 5, DateTimeKind.Local) };
        Write(Path.Combine(dir, "DoubloonsGeneratorState_local.dat"), sl);

        var d = new Quavelo.PassageImproveData { Objects = new List<string> { "crew_captain_id", "upgrade_capacity" } };
        Write(Path.Combine(dir, "passage_1.dat"), d);
        Write(Path.Combine(dir, "passage_2.dat"), new Quavelo.PassageImproveData { Objects = null });

        // Null strings, not empty ones: a member, a base class's private field, list elements.
        var c3 = new Continent { Id = null, Level = 2 };
        var p3 = MakePassage(null, 2, 1);
        p3.Houses[0].Id = null;
        p3.Crew[0].Id = "";
        c3.Passages = new List<Passage> { p3 };
        c3.Ugrades = new List<IContinentUpgrade> { new ContinentUpgradeReset(null, 1) };
        Write(Path.Combine(dir, "Continent_nulls.dat"), c3);
        Write(Path.Combine(dir, "passage_nulls.dat"),
              new Quavelo.PassageImproveData { Objects = new List<string> { null, "a", "", null, "a" } });
    }

    // ---- JSON ----------------------------------------------------------------------------

    static string Dump(object o)
    {
        var sb = new StringBuilder();
        Value(sb, o);
        sb.Append('\n');
        return sb.ToString();
    }

    static void Str(StringBuilder sb, string s)
    {
        sb.Append('"');
        foreach (char ch in s)
        {
            if (ch == '"') sb.Append("\\\"");
            else if (ch == '\\') sb.Append("\\\\");
            else if (ch < 0x20) sb.AppendFormat("\\u{0:x4}", (int)ch);
            else sb.Append(ch);
        }
        sb.Append('"');
    }

    static void Num(StringBuilder sb, double v, string r)
    {
        if (double.IsNaN(v)) sb.Append("\"NaN\"");
        else if (double.IsPositiveInfinity(v)) sb.Append("\"Infinity\"");
        else if (double.IsNegativeInfinity(v)) sb.Append("\"-Infinity\"");
        else sb.Append(r);
    }

    static void Value(StringBuilder sb, object o)
    {
        if (o == null) { sb.Append("null"); return; }
        if (o is string) { Str(sb, (string)o); return; }
        if (o is bool) { sb.Append((bool)o ? "true" : "false"); return; }
        if (o is int) { sb.Append(((int)o).ToString(CultureInfo.InvariantCulture)); return; }
        if (o is float) { float f = (float)o; Num(sb, f, f.ToString("R", CultureInfo.InvariantCulture)); return; }
        if (o is double) { double d = (double)o; Num(sb, d, d.ToString("R", CultureInfo.InvariantCulture)); return; }
        if (o is BoosterType) { sb.Append((int)(BoosterType)o); return; }
        if (o is DateTime)
        {
            var dt = (DateTime)o;
            ulong raw = (ulong)dt.ToBinary();
            sb.AppendFormat("{{\"ticks\":{0},\"kind\":{1}}}", dt.Ticks, raw >> 62);
            return;
        }
        if (o is TimeSpan) { sb.AppendFormat("{{\"ticks\":{0}}}", ((TimeSpan)o).Ticks); return; }
        if (o is System.Collections.IList)
        {
            sb.Append('[');
            bool first = true;
            foreach (var item in (System.Collections.IList)o)
            {
                if (!first) sb.Append(',');
                first = false;
                Value(sb, item);
            }
            sb.Append(']');
            return;
        }
        Record(sb, o);
    }

    // Members in the formatter's order: own fields, then each base class's fields, the private
    // ones of a base named "Base+field".
    static void Record(StringBuilder sb, object o)
    {
        var t = o.GetType();
        sb.Append("{\"$type\":");
        Str(sb, t.FullName);
        for (var cur = t; cur != null && cur != typeof(object); cur = cur.BaseType)
        {
            var fields = cur.GetFields(BindingFlags.Instance | BindingFlags.Public | BindingFlags.NonPublic | BindingFlags.DeclaredOnly);
            foreach (var f in fields)
            {
                if (f.IsNotSerialized) continue;
                string name = cur == t || f.IsPublic ? f.Name : cur.Name + "+" + f.Name;
                sb.Append(',');
                Str(sb, name);
                sb.Append(':');
                Value(sb, f.GetValue(o));
            }
        }
        sb.Append('}');
    }

    // ---- timing --------------------------------------------------------------------------

    static void Bench(string file, int n)
    {
        var bytes = File.ReadAllBytes(file);
        var fmt = new BinaryFormatter();
        object graph = fmt.Deserialize(new MemoryStream(bytes));
        for (int i = 0; i < Math.Max(10, n / 10); i++)
        {
            fmt.Serialize(new MemoryStream(), graph);
            fmt.Deserialize(new MemoryStream(bytes));
        }
        var sw = Stopwatch.StartNew();
        for (int i = 0; i < n; i++) fmt.Serialize(new MemoryStream(bytes.Length), graph);
        double enc = sw.Elapsed.TotalMilliseconds * 1e6 / n;
        sw.Restart();
        for (int i = 0; i < n; i++) fmt.Deserialize(new MemoryStream(bytes));
        double dec = sw.Elapsed.TotalMilliseconds * 1e6 / n;
        Console.WriteLine("encode_ns {0:F0}", enc);
        Console.WriteLine("decode_ns {0:F0}", dec);
    }
}
