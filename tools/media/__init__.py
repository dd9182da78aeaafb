"""The logo animation and the particle systems."""
