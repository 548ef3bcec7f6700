DEFS = []
WALLS = {}
