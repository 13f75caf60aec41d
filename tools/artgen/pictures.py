"""pictures"""


def files():
    return []
