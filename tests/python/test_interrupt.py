# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Ctrl+C and the GIL: every long call of the package ends soon after SIGINT, from a shell and
from a notebook kernel, and a call that computes for longer than a moment lets other Python
threads run, however few its points."""
import os
import threading
import time

import numpy
import pytest

import tessavar
from conftest import STOP_BOUND, assert_ctrl_c_interrupts

# Calls that take seconds to minutes uninterrupted (each in a fine winding model, or on one
# core), each started on the Merritt layout.
LONG_CALLS = {
    "uniform_region": "d.uniform_region(1e-4, model='winding=64x64')",
    "deviation_map": "d.deviation_map(model='winding=64x64', resolution=400)",
    "forces": "d.forces(model='winding=16x16')",
    # 512 points: few enough that a count of points would keep them on one thread with the GIL.
    "gradient of 512 points": "d.gradient(numpy.full((512, 3), 0.01), model='winding=64x64', "
                              "threads=1)",
    "field of 4096 points": "d.field(numpy.full((4096, 3), 0.01), model='winding=64x64', "
                            "threads=1)",
    "a placed design's coupling": "d.placed(HIGH=(0, 0, 0.001, 1, 0, 0)).coupling("
                                  "numpy.full((512, 3), 0.01), model='winding=64x64', threads=1)",
}


@pytest.mark.parametrize("call", LONG_CALLS.values(), ids=LONG_CALLS.keys())
def test_ctrl_c_stops_a_long_call_at_once(call):
    assert_ctrl_c_interrupts("import numpy, tessavar\n"
                             "d = tessavar.Design().merritt()\n"
                             "print('computing', flush=True)\n"
                             f"{call}\n"
                             "print('finished', flush=True)\n")


# The same of a system: the Merritt layout's, one coil placed.
SYSTEM_CALLS = {
    "uniform_region": "s.uniform_region(1e-4, model='winding=64x64')",
    "uniform_region driven to a field": "s.uniform_region(1e-4, target_field=(0, 1e-6, 1e-5), "
                                        "model='winding=64x64')",
    "field of 4096 points": "s.field(numpy.full((4096, 3), 0.01), model='winding=64x64', "
                            "threads=1)",
    "coupling of 512 points": "s.coupling(numpy.full((512, 3), 0.01), model='winding=64x64', "
                              "threads=1)",
    "gradient of 512 points": "s.gradient(numpy.full((512, 3), 0.01), model='winding=64x64', "
                              "threads=1)",
    "tolerance": "s.tolerance(dz=1e-3, samples=100000, model='winding=16x16')",
    "forces": "s.forces(model='winding=32x32')",
    "deviation_map": "s.deviation_map(model='winding=64x64', resolution=400)",
    "optimise": "s.with_currents({'I': 1}).placed({}).optimise(model='winding=32x32')",
}


@pytest.mark.parametrize("call", SYSTEM_CALLS.values(), ids=SYSTEM_CALLS.keys())
def test_ctrl_c_stops_a_long_call_of_a_system_at_once(call):
    assert_ctrl_c_interrupts("import numpy, tessavar\n"
                             "s = tessavar.Design().merritt().system()"
                             ".placed({'HIGH': (0, 0, 0.001, 1, 0, 0)})\n"
                             "print('computing', flush=True)\n"
                             f"{call}\n"
                             "print('finished', flush=True)\n")


# A calibration's fit and plan in a fine winding model, their campaign measured before the call.
CALIBRATIONS = {
    "fit": "s.fit(sets, free='place', sigma=1e-9, model='winding=32x32')",
    "plan": "s.plan(sets, free='place,turns', sigma=1e-9, model='winding=64x64')",
}


@pytest.mark.parametrize("call", CALIBRATIONS.values(), ids=CALIBRATIONS.keys())
def test_ctrl_c_stops_a_calibration_at_once(call):
    assert_ctrl_c_interrupts("import numpy, tessavar\n"
                             "s = tessavar.Design().merritt().system()\n"
                             "p = numpy.random.default_rng(0).uniform(-0.1, 0.1, (4096, 3))\n"
                             "built = s.placed({'HIGH': (0, 0, 0.001, 1, 0, 0)})\n"
                             "sets = [(s.circuits, p, built.field(p, model='winding=32x32'))]\n"
                             "print('computing', flush=True)\n"
                             f"{call}\n"
                             "print('finished', flush=True)\n")


def test_a_notebook_kernels_interrupt_stops_a_call_and_the_kernel_goes_on():
    needs = "the notebook kernel test needs python3-jupyter-client and python3-ipykernel"
    pytest.importorskip("ipykernel", reason=needs)
    manager = pytest.importorskip("jupyter_client.manager", reason=needs)
    km, kc = manager.start_new_kernel(
        kernel_name="python3", env={**os.environ, "PYDEVD_DISABLE_FILE_VALIDATION": "1"})
    try:
        kc.execute_interactive("import numpy, tessavar\nd = tessavar.Design().merritt()",
                               timeout=60)
        msg_id = kc.execute("d.uniform_region(1e-4, model='winding=64x64')",
                            stop_on_error=False)  # the next cell runs after its error
        time.sleep(1)
        sent = time.monotonic()
        km.interrupt_kernel()  # SIGINT, as the notebook's Stop button sends it
        while True:
            reply = kc.get_shell_msg(timeout=120)
            if reply["parent_header"].get("msg_id") == msg_id:
                break
        stopped = time.monotonic() - sent
        assert reply["content"]["status"] == "error"
        assert reply["content"]["ename"] == "KeyboardInterrupt"
        assert stopped < STOP_BOUND, f"stopped {stopped:.2f} s after the interrupt"
        # The design computes on after it, the same figures as in a fresh process.
        outputs = []
        after = kc.execute_interactive(
            "print(repr(d.field([0.01, 0.02, 0.03]).tolist()))", timeout=60,
            output_hook=lambda m: outputs.append(m["content"].get("text", "")))
        assert after["content"]["status"] == "ok", after["content"]
        fresh = tessavar.Design().merritt().field([0.01, 0.02, 0.03]).tolist()
        assert "".join(outputs).strip() == repr(fresh)
    finally:
        kc.stop_channels()
        km.shutdown_kernel(now=True)


# Calls of few points in the finest model, on one core: milliseconds a point, tenths of a
# second in all.
COSTLY_SMALL_CALLS = {
    "gradient of 64 points": lambda d, p: d.gradient(p[:64], model="winding=64x64", threads=1),
    "field of 512 points": lambda d, p: d.field(p, model="winding=64x64", threads=1),
    "coupling of 256 points": lambda d, p: d.coupling(p[:256], model="winding=64x64",
                                                      threads=1)[1],
}


@pytest.mark.parametrize("call", COSTLY_SMALL_CALLS.values(), ids=COSTLY_SMALL_CALLS.keys())
def test_a_costly_call_of_few_points_lets_other_threads_run(call):
    design = tessavar.Design().merritt()
    points = numpy.random.default_rng(7).uniform(-0.2, 0.2, (512, 3))
    design.field(points[:1], model="winding=64x64")  # the model made before the timing
    ticks = []
    done = threading.Event()

    def count():
        while not done.is_set():
            ticks.append(time.monotonic())
            time.sleep(0.001)

    counter = threading.Thread(target=count)
    counter.start()
    try:
        time.sleep(0.05)
        start = time.monotonic()
        values = call(design, points)
        end = time.monotonic()
    finally:
        done.set()
        counter.join()
    during = [t for t in ticks if start < t < end]
    # A GIL held for the whole call lets the counter tick at most once or twice; released, it
    # ticks every millisecond or so.
    assert end - start > 0.1, "the call is too fast to tell"
    assert len(during) > (end - start) / 0.01, (len(during), end - start)
    # Computed on other threads, the values are those of one point at a time.
    first = call(design, points)[:2]
    one = numpy.stack([call(design, numpy.repeat(points[i:i + 1], 512, axis=0))[0]
                       for i in range(2)])
    assert numpy.array_equal(values[:2], first) and numpy.array_equal(first, one)
