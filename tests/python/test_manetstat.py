"""The Python module against the command line: the same tables for the same input and flags."""

import os
import pathlib
import shutil
import signal
import subprocess
import threading

import pandas
import pandas.testing
import pytest

import manetstat as ms

ROOT = pathlib.Path(__file__).resolve().parents[2]
BINARY = os.environ.get("MANETSTAT_BINARY", str(ROOT / "build" / "manetstat"))
CITY = ROOT / "examples" / "city.fcd.xml.gz"
NS2 = ROOT / "examples" / "scenarios" / "Scenario10-1.txt"

# Two nodes, b present from 2 to 6 s only.
PRESENCE = "time,id,x,y\n0,a,0,0\n10,a,100,0\n2,b,50,10\n6,b,60,10\n"


def cli_tables(tmp_path, subcommand, path, flags):
    """The tables the command line writes for the input, read by pandas."""
    out = tmp_path / "cli"
    arguments = [BINARY, subcommand] + (["--analyse"] if subcommand == "convert" else []) + [str(path)] + flags
    subprocess.run(arguments + ["--output", str(out), "--log", str(out / "out.put"), "--quiet"], check=True,
                   capture_output=True)
    (folder,) = [f for f in out.iterdir() if f.is_dir()]
    return {name: pandas.read_csv(folder / name) for name in os.listdir(folder) if name.endswith(".csv")}


def assert_same(run, tables):
    for attribute, name in [("samples", "samples.csv"), ("links", "links.csv"), ("nodes", "nodes.csv"),
                            ("scenario", "scenario.csv"), ("intercontacts", "intercontacts.csv")]:
        pandas.testing.assert_frame_equal(getattr(run, attribute), tables[name], check_exact=True)


@pytest.mark.parametrize("path, keywords, flags, subcommand", [
    (CITY, {"range": [100, 250]}, ["--range", "100,250"], "analyse"),
    (NS2, {"range": 250, "interval": 2.5}, ["--range", "250", "--interval", "2.5"], "convert"),
    (NS2, {"range": [150, 250], "timing": "design", "interval": 2}, ["--range", "150,250", "--timing", "design", "--interval", "2"],
     "convert"),
    (CITY, {"sources": 5, "seed": 3}, ["--sources", "5", "--seed", "3"], "analyse"),
])
def test_tables_equal_the_command_line(tmp_path, path, keywords, flags, subcommand):
    assert_same(ms.analyse(path, **keywords), cli_tables(tmp_path, subcommand, path, flags))


def test_presence_and_a_dataframe_input_equal_the_same_csv(tmp_path):
    table = tmp_path / "presence.csv"
    table.write_text(PRESENCE)
    expected = cli_tables(tmp_path, "analyse", table, ["--range", "80"])
    assert list(expected["samples.csv"]["nodes"]) == [1, 1, 2, 2, 2, 2, 2, 1, 1, 1, 1]
    assert_same(ms.analyse(table, range=80), expected)
    frame = pandas.read_csv(table)
    assert_same(ms.analyse(frame, range=80), expected)


def test_nothing_is_written_without_output(tmp_path, monkeypatch):
    shutil.copy(NS2, tmp_path / "s.txt")
    monkeypatch.chdir(tmp_path)
    run = ms.analyse("s.txt", range=250, journeys=True)
    assert sorted(os.listdir(tmp_path)) == ["s.txt"]
    assert run.journeys is not None and list(run.journeys.columns)[:3] == ["range", "start", "sources"]
    written = ms.analyse("s.txt", range=250, output=tmp_path / "results")
    assert (tmp_path / "results" / "s output" / "samples.csv").exists()
    pandas.testing.assert_frame_equal(written.samples, run.samples)


def test_positions_and_the_graph_at_one_time(tmp_path):
    table = tmp_path / "presence.csv"
    table.write_text(PRESENCE)
    placed = ms.positions(table, t=4)
    assert list(placed["id"]) == ["a", "b"]
    assert list(placed["x"]) == [40.0, 55.0]
    assert list(placed["present"]) == [True, True]
    assert list(ms.positions(table, t=8)["present"]) == [True, False]
    networkx = pytest.importorskip("networkx")
    graph = ms.graph(table, t=4, range=20)
    assert isinstance(graph, networkx.Graph)
    assert graph.number_of_edges() == 1 and graph["a"]["b"]["metres"] == pytest.approx(ms_distance(15, 10))


def ms_distance(dx, dy):
    return (dx * dx + dy * dy) ** 0.5


def test_errors_carry_the_command_lines_messages(tmp_path):
    with pytest.raises(ValueError, match="--equipped: 0 is not a share above 0 and up to 1"):
        ms.analyse(CITY, equipped=0)
    with pytest.raises(FileNotFoundError, match="missing.csv: no such file or folder"):
        ms.analyse(tmp_path / "missing.csv")
    with pytest.raises(TypeError, match="unknown keyword argument 'rnage'"):
        ms.analyse(CITY, rnage=100)
    with pytest.raises(ValueError, match="columns time, id, x and y"):
        ms.analyse(pandas.DataFrame({"t": [0], "id": ["a"]}))
    # A run in memory names no run log the caller cannot open, and a DataFrame by what it is.
    unreadable = pandas.DataFrame({"time": [0, 1], "id": ["a", "a"], "x": ["0", "far"], "y": [0, 0]})
    with pytest.raises(ValueError) as refused:
        ms.analyse(unreadable)
    assert str(refused.value) == 'manetstat: failed: the DataFrame (as CSV): line 3: "far" in column x is not a number'
    # A failure of a run with an output folder names the run log there, which the caller can open.
    with pytest.raises(ValueError) as failed:
        ms.analyse(unreadable, output=tmp_path / "res")
    assert f"see {tmp_path / 'res'}/out.put" in str(failed.value)
    assert (tmp_path / "res" / "out.put").exists()


def big_table(tmp_path):
    """A movement table long enough to be stopped: 400 nodes for 600 s."""
    lines = ["time,id,x,y"]
    for node in range(400):
        lines += [f"0,n{node},{(node * 37) % 2000},{(node * 91) % 2000}", f"600,n{node},{(node * 53) % 2000},{(node * 17) % 2000}"]
    table = tmp_path / "big.csv"
    table.write_text("\n".join(lines) + "\n")
    return table


def interrupted(call):
    """Runs call with a Ctrl-C 0.5 s in, which it must answer with KeyboardInterrupt."""
    # Python leaves Ctrl-C ignored when it started with it ignored (a job run in the background by
    # a shell without job control, as a CI runner may): take it as an interactive session does.
    handler = signal.signal(signal.SIGINT, signal.default_int_handler)
    timer = threading.Timer(0.5, lambda: os.kill(os.getpid(), signal.SIGINT))
    timer.start()
    try:
        with pytest.raises(KeyboardInterrupt):
            call()
    finally:
        timer.cancel()
        signal.signal(signal.SIGINT, handler)


def test_an_interrupt_raises_and_leaves_nothing_half_written(tmp_path):
    table = big_table(tmp_path)
    interrupted(lambda: ms.analyse(table, range=300, output=tmp_path / "out"))
    leftovers = [p for p in (tmp_path / "out").rglob("*") if p.name.endswith(".tmp")]
    assert leftovers == []
    assert not (tmp_path / "out" / "big output" / "samples.csv").exists()
    # The module goes on working after it.
    assert ms.analyse(table, range=300, limit=2).samples is not None


def test_a_dataframe_with_an_output_folder_writes_there(tmp_path):
    frame = pandas.read_csv(__import__("io").StringIO(PRESENCE))
    run = ms.analyse(frame, range=100, output=tmp_path / "res")
    written = pandas.read_csv(tmp_path / "res" / "dataframe output" / "samples.csv")
    pandas.testing.assert_frame_equal(run.samples, written, check_exact=True)
    assert list(written["nodes"]) == [1, 1, 2, 2, 2, 2, 2, 1, 1, 1, 1]


def test_switches_follow_python_truth_and_take_only_booleans(tmp_path):
    table = tmp_path / "presence.csv"
    table.write_text(PRESENCE)
    numpy = pytest.importorskip("numpy")
    assert ms.analyse(table, journeys=numpy.False_).journeys is None
    assert ms.analyse(table, journeys=numpy.True_).journeys is not None
    assert ms.analyse(table, journeys=None).journeys is None
    for value in (0, 1, "yes", 0.0):
        with pytest.raises(TypeError, match="journeys is a switch: give True or False"):
            ms.analyse(table, journeys=value)


def test_positions_and_graph_refuse_what_they_cannot_answer(tmp_path):
    table = tmp_path / "presence.csv"
    table.write_text(PRESENCE)
    for call in (lambda: ms.positions(tmp_path / "none.csv", t=1), lambda: ms.graph(tmp_path / "none.csv", t=1),
                 lambda: ms.analyse(tmp_path / "none.csv")):
        with pytest.raises(FileNotFoundError):
            call()
    for t in (float("nan"), float("inf"), -1):
        with pytest.raises(ValueError, match="is not a time in seconds from 0"):
            ms.positions(table, t=t)
    with pytest.raises(ValueError, match="range: nan is not a number of metres above 0"):
        ms.graph(table, t=1, range=float("nan"))
    ms.analyse(table, output=tmp_path / "res")
    with pytest.raises(ValueError, match="a trace; positions reads a scenario or an input"):
        ms.positions(tmp_path / "res" / "presence output" / "presence_out.txt", t=1)
    broken = tmp_path / "broken.csv"
    broken.write_text("time,id,x,y\n0,a,0,0\n1,a,north,0\n")
    with pytest.raises(ValueError, match=r"broken.csv: cannot be read \(.*north.*\)"):
        ms.positions(broken, t=0)


def test_an_interrupt_stops_only_its_own_threads_run(tmp_path):
    table = big_table(tmp_path)
    finished = {}
    other = threading.Thread(target=lambda: finished.update(run=ms.analyse(table, range=300, output=tmp_path / "other")))
    other.start()
    interrupted(lambda: ms.analyse(table, range=300, output=tmp_path / "stopped"))
    other.join()
    assert len(finished["run"].samples) == 601
    assert not (tmp_path / "stopped" / "big output" / "samples.csv").exists()


def test_the_exception_class_follows_the_failures_kind_not_its_words(tmp_path):
    # An input refused for what it holds is a ValueError, whatever words its fields hold.
    worded = pandas.DataFrame({"time": [0, 1], "id": ["a", "a"], "x": ["0", "Unable to open"], "y": [0, 0]})
    with pytest.raises(ValueError, match='"Unable to open" in column x is not a number'):
        ms.analyse(worded)
    # An output folder the run cannot have is an OSError.
    (tmp_path / "taken").write_text("a file, not a folder")
    with pytest.raises(OSError, match="is not a folder"):
        ms.analyse(pandas.read_csv(__import__("io").StringIO(PRESENCE)), output=tmp_path / "taken")
