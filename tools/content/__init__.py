"""Catalogues, save defaults and the generated tables of the economy notes."""
