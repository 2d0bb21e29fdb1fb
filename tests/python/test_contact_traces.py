"""Recorded contact traces of ../shared/samples/real against their published figures and an
independent count written here with the standard library alone (not the tool's code)."""

import bisect
import csv
import gzip
import math
import os
import pathlib
import subprocess
from collections import defaultdict

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]
BINARY = os.environ.get("MANETSTAT_BINARY", str(ROOT / "build" / "manetstat"))
REAL = ROOT.parent / "shared" / "samples" / "real"

needs_real = pytest.mark.skipif(not REAL.is_dir(), reason=f"{REAL} is absent: the recorded traces are not checked")

SOCIOPATTERNS = ["hospital_lyon_contacts.dat.gz", "primaryschool.csv.gz", "HighSchool2013_proximity_net.csv.gz",
                 "highschool_2011.csv.gz", "highschool_2012.csv.gz", "SFHH_tij.dat.gz", "workplace_InVS15_tij.dat.gz",
                 "ht2009_contact_list.dat.gz"]


def analysed(tmp_path, path, flags):
    """The link periods and gaps the tool writes for the trace: (i, j, duration) and gaps in seconds."""
    subprocess.run([BINARY, "analyse", str(path), "--output", str(tmp_path), "--log", str(tmp_path / "out.put"), "--quiet"] + flags,
                   check=True, capture_output=True)
    stem = path.name.removesuffix(".gz").rsplit(".", 1)[0]
    folder = tmp_path / f"{stem} output"
    with open(folder / "links.csv", newline="") as table:
        periods = [(int(row["i"]), int(row["j"]), float(row["duration"])) for row in csv.DictReader(table)]
    with open(folder / "intercontacts.csv", newline="") as table:
        gaps = [float(row["gap"]) for row in csv.DictReader(table)]
    return periods, gaps


def runs_of(steps):
    """Per pair, its sorted sample numbers cut into maximal runs of consecutive numbers."""
    runs = []
    for pair, numbers in steps.items():
        ordered = sorted(numbers)
        start = ordered[0]
        for previous, current in zip(ordered, ordered[1:] + [None]):
            if current != previous + 1:
                runs.append((pair, previous - start + 1))
                if current is not None:
                    start = current
    return runs


def counted_tij(path):
    """Contact events as the papers count them: a pair's lines in the 20-s step (from the first
    time) each time falls in, repeats once, lines naming one person twice left out."""
    rows = [line.split() for line in gzip.open(path, "rt") if line.strip()]
    first = min(int(row[0]) for row in rows if row[1] != row[2])
    steps = defaultdict(set)
    for row in rows:
        if row[1] != row[2]:
            steps[frozenset(row[1:3])].add(math.ceil((int(row[0]) - first) / 20))
    runs = runs_of(steps)
    return len(runs), 20 * sum(length for _, length in runs), len(steps)


@needs_real
@pytest.mark.parametrize("name", SOCIOPATTERNS)
def test_sociopatterns_link_periods_are_the_contact_events(tmp_path, name):
    path = REAL / "sociopatterns" / name
    if not path.exists():
        pytest.skip(f"{path} is absent")
    periods, _ = analysed(tmp_path, path, ["--kind", "tij"])
    events, seconds, pairs = counted_tij(path)
    assert (len(periods), sum(d for _, _, d in periods), len({(i, j) for i, j, _ in periods})) == (events, seconds, pairs)
    published = {"hospital_lyon_contacts.dat.gz": 14037, "primaryschool.csv.gz": 77521, "highschool_2011.csv.gz": 10676}
    if name in published:
        assert len(periods) == published[name]


def counted_events(path):
    """Link periods of The ONE's events at 1-s samples: a pair up while more ups than downs are
    open; samples from the first event's time."""
    events = [line.split() for line in open(path) if line.strip()]
    first = float(events[0][0])
    last = float(events[-1][0])
    open_ups, since, steps = defaultdict(int), {}, defaultdict(set)
    for time, _, a, b, word in (event[:5] for event in events):
        pair, t = frozenset((a, b)), float(time)
        if a == b:
            continue
        if word == "up":
            if open_ups[pair] == 0:
                since[pair] = t
            open_ups[pair] += 1
        elif open_ups[pair] > 0:
            open_ups[pair] -= 1
            if open_ups[pair] == 0:
                steps[pair].update(range(math.ceil(since[pair] - first), math.ceil(t - first) + 1))
    for pair, ups in open_ups.items():
        if ups > 0:
            steps[pair].update(range(math.ceil(since[pair] - first), math.ceil(last - first) + 1))
    return len(runs_of(steps))


@needs_real
@pytest.mark.parametrize("name", ["haggle-one-intel.tsv", "haggle-one-cambridge-city-students.tsv",
                                  "haggle-one-cambridge-city-complete.tsv"])
def test_one_events_give_the_periods_of_their_up_and_down_lines(tmp_path, name):
    path = REAL / "one-events" / name
    periods, _ = analysed(tmp_path, path, [])
    assert len(periods) == counted_events(path)
    if name == "haggle-one-intel.tsv":
        assert 950 <= len(periods) <= 1050


@needs_real
def test_haggle_infocom_intercontact_times_follow_a_power_law(tmp_path):
    _, gaps = analysed(tmp_path, REAL / "haggle" / "contacts.Exp3.dat", ["--kind", "intervals", "--keep-ids", "1-41"])
    gaps.sort()
    xs, ys = [], []
    x = 600.0
    while x <= 86400:  # ten minutes to a day, 1.2 apart on log axes
        above = len(gaps) - bisect.bisect_right(gaps, x)
        xs.append(math.log10(x))
        ys.append(math.log10(above / len(gaps)))
        x *= 1.2
    mean_x, mean_y = sum(xs) / len(xs), sum(ys) / len(ys)
    slope = sum((a - mean_x) * (b - mean_y) for a, b in zip(xs, ys)) / sum((a - mean_x) ** 2 for a in xs)
    print(f"Infocom 2005 inter-contact CCDF slope over [10 min, 1 day]: {slope:.3f}")
    assert -0.7 < slope < -0.3


@needs_real
def test_nccu_day_one_meets_the_contact_list_made_from_it(tmp_path):
    """NCCU day 1 by the rule the list beside it was made with: a student holds the last reported
    place, 1.882 units is 10 m (--scale), one-second samples from the first report; link periods of a
    pair merged where they are at most 600 s apart start where the list's contacts of that day start."""
    trace = REAL / "nccu" / "day1WED.txt"
    subprocess.run([BINARY, "analyse", str(trace), "--between", "hold", "--scale", str(10 / 1.882), "--range", "10",
                    "--time-origin", "first", "--output", str(tmp_path), "--log", str(tmp_path / "out.put"), "--quiet"],
                   check=True, capture_output=True)
    with open(trace) as lines:
        first_line = lines.readline().split()
        first = min(float(line.split()[0]) for line in lines if line.strip())
    min_t, max_t = float(first_line[0]), float(first_line[1])
    folder = tmp_path / "day1WED output"
    ids = (folder / "node_ids.txt").read_text().split("\n")
    periods = defaultdict(list)
    with open(folder / "links.csv", newline="") as table:
        for row in csv.DictReader(table):
            pair = tuple(sorted((int(ids[int(row["i"])]) - 2, int(ids[int(row["j"])]) - 2)))
            down = float(row["down_second"]) + first if row["down_second"] else None
            periods[pair].append((float(row["up_second"]) + first, down))
    starts = set()
    for pair, spans in periods.items():
        spans.sort()
        merged = None
        for up, down in spans:
            if merged and merged[1] is not None and up - merged[1] <= 600:
                merged = (merged[0], down)
                continue
            if merged:
                starts.add((pair, merged[0]))
            merged = (up, down)
        starts.add((pair, merged[0]))
    listed = []
    for line in open(REAL / "nccu" / "nccu_contacts_10m.dat"):
        a, b, start = (int(field) for field in line.split()[:3])
        if min_t <= start / 1000 <= max_t:
            listed.append((tuple(sorted((a, b))), start / 1000))
    matched = sum(1 for contact in listed if contact in starts)
    print(f"NCCU day 1: {matched} of the list's {len(listed)} contacts of the day start at a merged link period")
    assert len(listed) == 666
    assert matched >= 655
