"""Verdalune's asset generators, one package run with the system interpreter from the
repository root:

    /usr/bin/python3 -m tools build            # every asset, in dependency order
    /usr/bin/python3 -m tools build atlases ui # only these steps
    /usr/bin/python3 -m tools list             # the steps

Each step is also a module of its own (e.g. `/usr/bin/python3 -m tools.atlases.build
--only plantPlist`). Everything is deterministic, so a rebuild of unchanged sources
leaves git with nothing to commit.
"""
