"""Pieces the screen generators of this folder share."""


def rect(size, anchor=(0.5, 0.5), pivot=None, **more):
    """A RectTransform of `size` canvas units, anchored at one point of its parent."""
    r = {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
         "sizeDelta": list(size)}
    if pivot:
        r["pivot"] = list(pivot)
    r.update(more)
    return r


def screen_analytics(screen):
    """Reports the screen's view when it first starts."""
    return {"type": "ScreenAnalytics", "trackingType": "Screen", "screenID": screen}


def button_analytics(screen, button):
    """Reports a press of the button on the same object, under its screen's name."""
    return {"type": "ScreenAnalytics", "trackingType": "Button", "screenID": screen,
            "buttonID": button}
