"""The palette and the drawing tools that the kinds share."""
