"""Screen layout files, their notes and their pictures."""
