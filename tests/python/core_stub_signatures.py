# SPDX-FileCopyrightText: 2026 The Tessavar System developers
#
# SPDX-License-Identifier: MIT

"""The parameters of tessavar._core's stub (python/tessavar/_core.pyi) against the module.

mypy's stubtest finds the names the stub lacks or invents, but a pybind11 function carries no
__text_signature__, so stubtest cannot compare its parameters. pybind11 writes each signature
as the first line of the docstring instead, "name(arg: type, ...) -> type"; this compares the
parameter names there, in order, with the stub's, for every function of the module and every
method of its classes.

Usage: core_stub_signatures.py <_core.pyi>   (tessavar._core importable)
"""

import ast
import inspect
import re
import sys

import tessavar._core as core


def split_top_level(text):
    """The comma-separated parts of text, commas inside brackets kept."""
    parts, depth, start = [], 0, 0
    for i, char in enumerate(text):
        if char in "[(":
            depth += 1
        elif char in "])":
            depth -= 1
        elif char == "," and depth == 0:
            parts.append(text[start:i])
            start = i + 1
    if text[start:].strip():
        parts.append(text[start:])
    return parts


def runtime_parameters(name, function):
    """The parameter names of pybind11's signature line, self included; None when the
    docstring has none (not a pybind11 function)."""
    first = (function.__doc__ or "").splitlines()[:1]
    match = re.fullmatch(rf"{re.escape(name)}\((.*)\) -> .*", first[0]) if first else None
    if not match:
        return None
    return [part.split(":")[0].split("=")[0].strip() for part in split_top_level(match[1])]


def stub_parameters(function):
    arguments = function.args
    return [a.arg for a in arguments.posonlyargs + arguments.args + arguments.kwonlyargs]


def stub_functions(path):
    """{"name" or "Class.name": [parameter names]} of the stub."""
    with open(path, encoding="utf-8") as stub:
        tree = ast.parse(stub.read(), path)
    functions = {}
    for node in tree.body:
        if isinstance(node, ast.FunctionDef):
            functions[node.name] = stub_parameters(node)
        elif isinstance(node, ast.ClassDef):
            for member in node.body:
                if isinstance(member, ast.FunctionDef):
                    functions[f"{node.name}.{member.name}"] = stub_parameters(member)
    return functions


def runtime_functions():
    """{"name" or "Class.name": [parameter names]} of the module's pybind11 functions."""
    functions = {}
    for name, value in vars(core).items():
        if name.startswith("__"):
            continue
        if inspect.isclass(value):
            for member, method in vars(value).items():
                if callable(method) and (member == "__init__" or not member.startswith("_")):
                    parameters = runtime_parameters(member, method)
                    if parameters is not None:
                        functions[f"{name}.{member}"] = parameters
        elif callable(value):
            parameters = runtime_parameters(name, value)
            if parameters is not None:
                functions[name] = parameters
    return functions


def main():
    stub = stub_functions(sys.argv[1])
    runtime = runtime_functions()
    if not runtime:
        sys.exit("no pybind11 signature found in tessavar._core")
    faults = [f"{name}: the module takes ({', '.join(parameters)}), the stub "
              + ("has no such function" if name not in stub else f"({', '.join(stub[name])})")
              for name, parameters in sorted(runtime.items()) if stub.get(name) != parameters]
    for fault in faults:
        print(fault)
    if faults:
        sys.exit(1)
    print(f"{len(runtime)} signatures of tessavar._core agree with the stub")


if __name__ == "__main__":
    main()
