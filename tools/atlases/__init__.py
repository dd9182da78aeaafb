"""Sprite-frame atlases, the map background, the intro pictures and the contact sheets."""
