"""The generator of the sample resource pack."""
