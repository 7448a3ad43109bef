"""What the end-to-end check scripts share: the failure a check raises, and the one test that
raises it."""


class Failure(Exception):
    pass


def expect(condition, message):
    if not condition:
        raise Failure(message)
