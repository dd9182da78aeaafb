"""Screens (to come)."""

LAYOUTS = {}
