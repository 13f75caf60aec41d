"""vehicles"""


def files():
    return []
