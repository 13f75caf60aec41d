"""debris"""


def files():
    return []
