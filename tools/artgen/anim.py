"""Poses, key curves and quaternions for the skeleton clips.

A pose maps a joint name to Euler angles in degrees (x, y, z): x swings forward and back (a
positive x tips the joint's front down), y turns about the vertical (positive to the model's
left), z rolls (positive lifts the model's left side). The pseudo-joint "root" holds an offset of
the hips in metres. Angles are composed as R = Ry * Rx * Rz in the parent's frame.
"""

import math

FPS = 30


def quat_axis(axis, degrees):
    h = math.radians(degrees) / 2
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def quat_euler(x, y, z):
    return quat_mul(quat_axis((0, 1, 0), y), quat_mul(quat_axis((1, 0, 0), x),
                                                      quat_axis((0, 0, 1), z)))


def quat_rotate(q, v):
    x, y, z, w = q
    vq = (v[0], v[1], v[2], 0.0)
    r = quat_mul(quat_mul(q, vq), (-x, -y, -z, w))
    return r[:3]


def smooth(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def mirror(angles):
    """The same motion on the other side: x stays, y and z change sign."""
    x, y, z = angles
    return (x, -y, -z)


def both(pose, name, angles):
    """Sets <name>_L to angles and <name>_R to their mirror."""
    pose[name + "_L"] = angles
    pose[name + "_R"] = mirror(angles)
    return pose


def keyed(keys):
    """A function t -> pose from [(time, pose), ...], eased (smoothstep) between keys."""
    names = sorted({n for _, p in keys for n in p})

    def value(pose, n):
        return pose.get(n, (0.0, 0.0, 0.0))

    def at(t):
        if t <= keys[0][0]:
            return {n: value(keys[0][1], n) for n in names}
        for (t0, p0), (t1, p1) in zip(keys, keys[1:]):
            if t <= t1:
                s = smooth((t - t0) / (t1 - t0)) if t1 > t0 else 1.0
                return {n: tuple(a + (b - a) * s for a, b in zip(value(p0, n), value(p1, n)))
                        for n in names}
        return {n: value(keys[-1][1], n) for n in names}
    return at


def sample(length, pose_at, joints, rest, fps=FPS):
    """Samples a clip: times, and per joint a rotation track, plus the hips' translation track.
    rest: joint -> rest translation (the hips' offset is added to the hips' own)."""
    frames = int(round(length * fps))
    times = [length * i / frames for i in range(frames + 1)]
    rotations = {j: [] for j in joints}
    hips = []
    for t in times:
        pose = pose_at(t)
        for j in joints:
            q = quat_euler(*pose.get(j, (0.0, 0.0, 0.0)))
            track = rotations[j]
            if track and sum(a * b for a, b in zip(track[-1], q)) < 0:
                q = tuple(-c for c in q)
            track.append(q)
        off = pose.get("root", (0.0, 0.0, 0.0))
        hips.append(tuple(rest[joints[0]][k] + off[k] for k in range(3)))
    return times, rotations, hips
