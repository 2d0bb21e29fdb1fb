"""The radio topology of node-movement scenarios, from Python.

    import manetstat as ms
    run = ms.analyse("city.fcd.xml", range=[100, 250], interval=1.0)
    run.samples          # a pandas.DataFrame, as pandas.read_csv reads samples.csv
    ms.positions("city.fcd.xml", t=120.0)
    ms.graph("city.fcd.xml", t=120.0, range=250)   # a networkx.Graph

The command line's own code runs in-process: the same numbers, the same checks and messages.
Nothing is written to the disk unless output= names a folder.
"""

import io
import os

import numpy
import pandas

from . import _core

__version__ = _core.version

# Keyword -> (flag, kind): "value" passes its value, "list" joins a list with commas, "switch"
# passes the flag alone when true (a bool, numpy's too; anything else is a TypeError).
_FLAGS = {
    "range": ("--range", "list"),
    "interval": ("--interval", "value"),
    "timing": ("--timing", "value"),
    "duration": ("--duration", "value"),
    "limit": ("--limit", "value"),
    "snapshot": ("--snapshot", "value"),
    "kind": ("--kind", "value"),
    "area": ("--area", "pair"),
    "sources": ("--sources", "value"),
    "seed": ("--seed", "value"),
    "geo": ("--geo", "switch"),
    "no_geo": ("--no-geo", "switch"),
    "utm_zone": ("--utm-zone", "value"),
    "time_origin": ("--time-origin", "value"),
    "range_by_type": ("--range-by-type", "mapping"),
    "equipped": ("--equipped", "value"),
    "stations": ("--stations", "value"),
    "three_d": ("--3d", "switch"),
    "shadowing": ("--shadowing", "value"),
    "path_loss_exponent": ("--path-loss-exponent", "value"),
    "journeys": ("--journeys", "switch"),
    "journey_every": ("--journey-every", "value"),
    "journey_hops": ("--journey-hops", "value"),
    "contacts": ("--contacts", "list"),
    "rate": ("--rate", "value"),
    "owlt": ("--owlt", "value"),
    "jobs": ("--jobs", "value"),
}

_TABLES = {
    "samples": "samples.csv",
    "links": "links.csv",
    "nodes": "nodes.csv",
    "scenario": "scenario.csv",
    "intercontacts": "intercontacts.csv",
    "journeys": "journeys.csv",
    "journey_delays": "journey_delays.csv",
    "edges": "contacts_edges.csv",
    "static": "static.csv",
}



class Run:
    """What one analysis wrote: each table as a DataFrame (None when the run wrote none), read
    from the run's text when first asked for: run.samples, run.links, run.nodes, run.scenario,
    run.intercontacts, run.journeys, run.journey_delays, run.edges, run.static."""

    def __init__(self, tables):
        self._tables = tables
        self._frames = {}

    def __getattr__(self, attribute):
        name = _TABLES.get(attribute)
        if name is None:
            raise AttributeError(attribute)
        if attribute not in self._frames:
            text = self._tables.get(name)
            self._frames[attribute] = pandas.read_csv(io.StringIO(text)) if text is not None else None
        return self._frames[attribute]

    def __repr__(self):
        held = ", ".join(a for a, name in _TABLES.items() if name in self._tables)
        return f"<manetstat.Run with {held}>"


def _flags(options):
    arguments = []
    for keyword, value in options.items():
        if keyword not in _FLAGS:
            raise TypeError(f"unknown keyword argument {keyword!r} (known: {', '.join(sorted(_FLAGS))})")
        flag, kind = _FLAGS[keyword]
        if kind == "switch":
            if value is not None and not isinstance(value, (bool, numpy.bool_)):
                raise TypeError(f"{keyword} is a switch: give True or False, not {value!r}")
            if value:
                arguments.append(flag)
            continue
        if value is None or value is False:
            continue
        if kind == "list":
            values = value if isinstance(value, (list, tuple)) else [value]
            arguments += [flag, ",".join(_number(v) for v in values)]
        elif kind == "pair":
            arguments += [flag] + [_number(v) for v in value]
        elif kind == "mapping":
            arguments += [flag, ",".join(f"{k}={_number(v)}" for k, v in dict(value).items())]
        else:
            arguments += [flag, _number(value)]
    return arguments


def _number(value):
    return repr(value) if isinstance(value, float) else str(value)


def _raise(errors, file_failure):
    """OSError when the run failed on a file it could not have (the tool says so), else ValueError."""
    lines = [line for line in errors.splitlines() if line.startswith("manetstat")]
    message = lines[-1] if lines else errors.strip()
    # A run in memory has no run log to see, and a DataFrame's rows went to the tool as CSV text.
    root = _core.memory_root
    message = message.replace(f", see {root}/out.put", "").replace(f"{root}/inputs/dataframe.csv", "the DataFrame (as CSV)")
    raise (OSError if file_failure else ValueError)(message)


def _input(data):
    """The path to give the tool, and the files to put in memory for it."""
    if isinstance(data, pandas.DataFrame):
        missing = {"time", "id", "x", "y"} - set(data.columns)
        if missing:
            raise ValueError(f"a DataFrame input needs the columns time, id, x and y (missing: {', '.join(sorted(missing))})")
        return "dataframe.csv", {"dataframe.csv": data.to_csv(index=False)}, True
    path = os.fspath(data)
    if not os.path.exists(path):
        raise FileNotFoundError(f"{path}: no such file or folder")
    return path, {}, False


def _run(subcommand, data, output, options):
    path, inputs, in_memory = _input(data)
    if in_memory:
        path = _core.memory_root + "/inputs/" + next(iter(inputs))
    if subcommand == "analyse" and not in_memory and _core.needs_conversion(path):
        subcommand = "convert"
    arguments = [subcommand] + (["--analyse"] if subcommand == "convert" else []) + [path] + _flags(options)
    result = _core.run(arguments, inputs, "" if output is None else os.fspath(output))
    if result["status"] != 0:
        _raise(result["errors"], result["file_failure"])
    return Run(result["tables"])


def analyse(data, *, output=None, **options):
    """Analyses a scenario, an input that reports positions, a trace or a DataFrame with the
    columns time, id, x and y (and type, z), sample by sample.

    Keyword arguments mirror the command line's flags: range (a number or a list), interval,
    timing, duration, limit, kind, area, sources, seed, geo, no_geo, utm_zone, time_origin,
    range_by_type (a dict), equipped, stations, three_d, shadowing, path_loss_exponent,
    journeys, journey_every, journey_hops, contacts, rate, owlt, jobs. Errors raise ValueError
    (OSError for a file that cannot be had) with the command line's message. Nothing is written
    to the disk unless output= names a folder, which then holds every file the run wrote.
    """
    return _run("analyse", data, output, options)


def static(data, *, output=None, **options):
    """The topology of the initial placement (static.csv as run.static)."""
    return _run("static", data, output, options)


def positions(data, t, *, time_origin="0"):
    """Each node's id and where it is at time t (exact timing): a DataFrame id, x, y, present."""
    if isinstance(data, pandas.DataFrame):
        raise ValueError("positions reads a scenario or an input file")
    read = _core.positions(os.fspath(data), float(t), time_origin == "first")
    return pandas.DataFrame({"id": read["id"], "x": read["x"], "y": read["y"], "present": read["present"]})


def graph(data, t, *, range=250.0, time_origin="0"):
    """The radio graph at time t: a networkx.Graph of the nodes present, each with its id, x and y,
    and each link with its length in metres (needs networkx)."""
    import networkx

    placed = positions(data, t, time_origin=time_origin)
    placed = placed[placed["present"]].reset_index(drop=True)
    linked = _core.links(list(placed["x"]), list(placed["y"]), float(range))
    result = networkx.Graph()
    for row in placed.itertuples():
        result.add_node(row.id, x=row.x, y=row.y)
    for i, j, metres in zip(linked["i"], linked["j"], linked["metres"]):
        result.add_edge(placed["id"][i], placed["id"][j], metres=metres)
    return result


__all__ = ["analyse", "static", "positions", "graph", "Run", "__version__"]
