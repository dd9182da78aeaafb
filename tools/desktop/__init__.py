"""The desktop icon of an installed game."""
