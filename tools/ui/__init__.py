"""The pictures of the layout kit."""
