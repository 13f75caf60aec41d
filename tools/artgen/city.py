"""city"""


def files():
    return []
