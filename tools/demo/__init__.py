"""The widget demo's pictures and layout."""
