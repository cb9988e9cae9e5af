# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""Runs a notebook of docs/ as a reader would, with nbclient and ipykernel, and keeps what it
made for a person to look at.

The kernel is this interpreter (a kernel.json of its own, so no other "python3" kernel of the
machine or the user is taken), with the environment's PYTHONPATH, and with Jupyter's, IPython's
and matplotlib's own folders under the output folder. Every code cell must run without error
and the notebook must draw `figures` pictures; the executed notebook and its pictures
(figure_1.png, ...) stay in the output folder. The notebook in the source tree carries no
outputs: they belong to a run, not to the source.

Usage: run_notebook.py <notebook> <output dir> <figures>
"""

import base64
import json
import os
import shutil
import sys
from pathlib import Path

import nbformat
from nbclient import NotebookClient
from nbclient.exceptions import CellExecutionError

CELL_TIMEOUT = 120  # s; the slowest cell takes a few seconds on 2 CPUs


def fail(message):
    sys.exit(f"notebook: {message}")


def private_jupyter(out):
    """A kernel.json for this interpreter, and Jupyter's and the kernel's folders, under out."""
    kernel = out / "jupyter" / "kernels" / "python3"
    kernel.mkdir(parents=True)
    (kernel / "kernel.json").write_text(json.dumps({
        "argv": [sys.executable, "-m", "ipykernel_launcher", "-f", "{connection_file}"],
        "display_name": "Python 3 (ipykernel)", "language": "python"}), encoding="utf-8")
    os.environ["JUPYTER_PATH"] = str(out / "jupyter")
    for variable, folder in (("JUPYTER_DATA_DIR", "jupyter-data"),
                             ("JUPYTER_RUNTIME_DIR", "jupyter-runtime"),
                             ("JUPYTER_CONFIG_DIR", "jupyter-config"),
                             ("IPYTHONDIR", "ipython"), ("MPLCONFIGDIR", "matplotlib")):
        (out / folder).mkdir()
        os.environ[variable] = str(out / folder)
    os.environ.pop("MPLBACKEND", None)  # the kernel's inline backend, as in a notebook
    # ipykernel's debugger warns on stderr that the interpreter's modules are frozen.
    os.environ["PYDEVD_DISABLE_FILE_VALIDATION"] = "1"


def main():
    source, out, figures = Path(sys.argv[1]), Path(sys.argv[2]), int(sys.argv[3])
    notebook = nbformat.read(source, as_version=4)
    nbformat.validate(notebook)
    code = [cell for cell in notebook.cells if cell.cell_type == "code"]
    if any(cell.outputs or cell.execution_count is not None for cell in code):
        fail(f"{source} carries outputs; clear them before committing "
             "(Clear All Outputs, or jupyter nbconvert --clear-output --inplace)")
    shutil.rmtree(out, ignore_errors=True)
    out.mkdir(parents=True)
    private_jupyter(out)

    client = NotebookClient(notebook, timeout=CELL_TIMEOUT, kernel_name="python3",
                            resources={"metadata": {"path": str(out)}})
    try:
        client.execute()
    except CellExecutionError as error:
        nbformat.write(notebook, out / source.name)
        fail(f"a cell failed:\n{error}")
    nbformat.write(notebook, out / source.name)

    if client.km is not None and client.km.kernel_spec is not None:
        kernel = client.km.kernel_spec.argv[0]
        if kernel != sys.executable:
            fail(f"the kernel ran {kernel}, not {sys.executable}")
    for number, cell in enumerate(code, 1):
        if cell.execution_count is None:
            fail(f"code cell {number} did not run")
        for output in cell.outputs:
            if output.output_type == "error" or output.get("name") == "stderr":
                fail(f"code cell {number} wrote an error: {output}")
    pictures = [output.data["image/png"] for cell in code for output in cell.outputs
                if "image/png" in output.get("data", {})]
    for number, picture in enumerate(pictures, 1):
        (out / f"figure_{number}.png").write_bytes(base64.b64decode(picture))
    if len(pictures) != figures:
        fail(f"the notebook drew {len(pictures)} pictures, not {figures}")
    print(f"notebook: {source.name} ran, {len(code)} code cells, {len(pictures)} pictures in "
          f"{out}")


if __name__ == "__main__":
    main()
