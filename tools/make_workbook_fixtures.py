#!/usr/bin/python3
# Writes the test workbooks of platform/workbook and of Nexlo's import and export with Debian's
# python3-xlwt (binary ".xls" and ".xlt") and python3-openpyxl (".xlsx", ".xltx"), the hand-written
# expected import log, the sample project's templates (Nexlo's export, the instant report) and a
# small seed of the ".xlsx" reader's fuzzer with shared strings. Run from the source root; the files
# it writes are committed.
import datetime
import io
import os
import zipfile

import openpyxl
import xlwt
from openpyxl.styles import Alignment, Border, Font, PatternFill, Side

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WORKBOOK = os.path.join(ROOT, "platform/workbook/tests/fixtures")
XLSX_SEEDS = os.path.join(ROOT, "platform/workbook/fuzz/corpus_xlsx_reader")
TRANSFER = os.path.join(ROOT, "simulator/transfer/tests/fixtures")
SAMPLE = os.path.join(ROOT, "sample_plant/project")
DATE = datetime.datetime(2024, 3, 1)


def write_both(folder, stem, sheets):
    """sheets: list of (name, rows); rows: list of lists of values (None blank)."""
    book = openpyxl.Workbook()
    book.remove(book.active)
    for name, rows in sheets:
        ws = book.create_sheet(name)
        for r, row in enumerate(rows, start=1):
            for c, value in enumerate(row, start=1):
                if value is not None:
                    ws.cell(row=r, column=c, value=value)
    book.save(os.path.join(folder, stem + ".xlsx"))

    xbook = xlwt.Workbook(encoding="utf-8")
    date_style = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    for name, rows in sheets:
        ws = xbook.add_sheet(name)
        for r, row in enumerate(rows):
            for c, value in enumerate(row):
                if value is None:
                    continue
                if isinstance(value, datetime.datetime):
                    ws.write(r, c, value, date_style)
                elif isinstance(value, str) and value.startswith("#") and value.endswith(("!", "A")) and value != "#END#":
                    ws.write(r, c, xlwt.Formula("NA()"))  # an error value
                else:
                    ws.write(r, c, value)
    xbook.save(os.path.join(folder, stem + ".xls"))


def heading():
    return [["Nexlo关系表", None, None, None, None], ["SIM点名", "SIM类型", "DCS点名", "DCS类型", "DCS描述"]]


def workbook_fixtures():
    os.makedirs(WORKBOOK, exist_ok=True)
    write_both(WORKBOOK, "cells", [
        ("数据", [["名称", 12.5, DATE, True, "#N/A"],
                 [" 泵出口压力 ", None, "", 3, None],
                 [None, None, None, None, None],
                 ["last", None, None, None, None, None, None, "H4"]]),
        ("Sheet2", [["second"]]),
    ])
    # Inline and formula strings, which openpyxl does not write: a package by hand.
    parts = {
        "[Content_Types].xml": '<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>',
        "_rels/.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml": '<?xml version="1.0" encoding="UTF-8"?><x:workbook xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><x:sheets><x:sheet name="表一" sheetId="1" r:id="rId1"/></x:sheets></x:workbook>',
        "xl/_rels/workbook.xml.rels": '<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/sheet1.xml"/></Relationships>',
        "xl/worksheets/sheet1.xml": '<?xml version="1.0" encoding="UTF-8"?><x:worksheet xmlns:x="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><x:sheetData><x:row r="1"><x:c r="A1" t="inlineStr"><x:is><x:r><x:t>内联</x:t></x:r><x:r><x:t xml:space="preserve"> 文本</x:t></x:r><x:rPh><x:t>ふりがな</x:t></x:rPh></x:is></x:c><x:c r="B1" t="str"><x:f>"AB"&amp;"C"</x:f><x:v>ABC</x:v></x:c><x:c t="b"><x:v>1</x:v></x:c><x:c r="E1" t="e"><x:v>#DIV/0!</x:v></x:c></x:row></x:sheetData></x:worksheet>',
    }
    with zipfile.ZipFile(os.path.join(WORKBOOK, "inline.xlsx"), "w", zipfile.ZIP_DEFLATED) as z:
        for name, text in parts.items():
            z.writestr(name, text)

    # The template: a heading, a styled cell, a formula, a second sheet.
    book = openpyxl.Workbook()
    ws = book.active
    ws.title = "sheet1"
    ws["A1"] = "Nexlo关系表"
    ws["A1"].font = Font(bold=True, size=14)
    for c, text in enumerate(heading()[1], start=1):
        ws.cell(row=2, column=c, value=text).font = Font(bold=True)
    ws["B3"].fill = PatternFill("solid", fgColor="FFFF00")
    ws["G1"] = "=1+2"
    other = book.create_sheet("说明")
    other["A1"] = "第二张表"
    book.template = True
    book.save(os.path.join(WORKBOOK, "template.xltx"))

    xbook = xlwt.Workbook(encoding="utf-8")
    xs = xbook.add_sheet("sheet1")
    for r, row in enumerate(heading()):
        for c, value in enumerate(row):
            if value is not None:
                xs.write(r, c, value)
    xbook.save(os.path.join(WORKBOOK, "binary.xlt"))


# Nexlo's import cases; each written as ".xls" and ".xlsx".
def row(*values):
    return list(values)


END = row("#END#")
BLANK = row()
IMPORT_CASES = {
    "end_at_row3": [END],
    "end_in_column3": [row("SIM_A1", "AV", "FW_FLOW", "AI"), row(None, None, "#END#"), row("SIM_A2", "AV", "T1", "AI")],
    "blank30": [row("SIM_A1", "AV", "FW_FLOW", "AI")] + [BLANK] * 30 + [row("SIM_A2", "AV", "T1", "AI"), END],
    "blank31": [row("SIM_A1", "AV", "FW_FLOW", "AI")] + [BLANK] * 31 + [row("SIM_A2", "AV", "T1", "AI"), END],
    "number_name": [row(12345, "AV", "FW_FLOW", "AI"), row("SIM_A1", "AV", DATE, "AI"), END],
    "blanks_around": [row("  SIM_A1 ", " AV", " FW_FLOW  ", "AI  "), END],
    "lower_av": [row("SIM_D1", "av", "PUMP_RUN", "di"), END],
    "mismatch": [row("SIM_A1", "AV", "PUMP_RUN", "DI"), row("SIM_A2", "AV", "PUMP_CMD", "DO"),
                 row("SIM_D1", "DV", "FW_FLOW", "AI"), row("SIM_D1", "DV", "RT20", "RT"),
                 row("SIM_D1", "DV", "TC30", "TC"), row("SIM_D2", "DV", "VALVE", "AO"), END],
    "fed_twice": [row("SIM_A1", "AV", "VALVE", "AO"), row("SIM_A1", "AV", "VALVE", "AO"), END],
    "input_twice": [row("SIM_A1", "AV", "FW_FLOW", "AI"), row("SIM_A2", "AV", "FW_FLOW", "AI"), END],
    # For the frame's test project (its simulator points FW_FLOW, T_OUT, VALVE_POS, SPARE).
    "frame": [row("FW_FLOW", "AV", "FW_FLOW", "AI"), row("VALVE_POS", "AV", "VALVE", "AO"),
              row("NOPE", "AV", "T1", "AI"), row("T_OUT", "AV", "NOPE", "AI"), END],
    "mixed": [row("SIM_A1", "AV", "FW_FLOW", "AI"), row("SIM_A2", "AV", "VALVE", "AO"),
              row(None, "AV", "T1", "AI"), row("SIM_A1", "AV", None, "AI"),
              row("NOPE", "AV", "T1", "AI"), row("SIM_A1", "AV", "NOPE", "AI"),
              row("SIM_A2", "AV", "T1", "AI"), row("SIM_A1", "AV", "VALVE", "AO"),
              row("泵出口压力", "AV", "FW_FLOW", "AI"), row("泵出口压力", "AV", "PUMP_CMD", "DO"),
              row("泵出口压力", "AV", "VALVE", "AO"), row("SIM_D1", "DV", "T1", "AI"),
              row("SIM_D2", "DV", "FW_FLOW", "AI"), row(" ", "AV", " ", "AI"), row("NOPE2", "DV", None, "DI"), END],
}

# The log of "mixed", written out by hand.
MIXED_LOG = [
    "错误:第3行(“|AV|T1|AI”)SIM点名为空",
    "错误:第4行(“SIM_A1|AV||AI”)DCS点名为空",
    "错误:第5行(“NOPE|AV|T1|AI”)SIM数据库中没有该点",
    "错误:第6行(“SIM_A1|AV|NOPE|AI”)DCS数据库中没有该点",
    "错误:第7行(“SIM_A2|AV|T1|AI”)SIM数据点已经有输入连接不能作为输出",
    "错误:第8行(“SIM_A1|AV|VALVE|AO”)SIM数据点已经有输出连接不能作为输入",
    "错误:第9行(“泵出口压力|AV|FW_FLOW|AI”)DCS数据点已经有输入连接",
    "警告:第10行(“泵出口压力|AV|PUMP_CMD|DO”)类型不匹配",
    "错误:第11行(“泵出口压力|AV|VALVE|AO”)SIM数据点已经有输入连接",
    "警告:第12行(“SIM_D1|DV|T1|AI”)类型不匹配",
    "错误:第13行(“SIM_D2|DV|FW_FLOW|AI”)DCS数据点已经有输入连接",
    "警告:第13行(“SIM_D2|DV|FW_FLOW|AI”)类型不匹配",
    "错误:第14行(“|AV||AI”)SIM点名为空",
    "错误:第14行(“|AV||AI”)DCS点名为空",
    "错误:第15行(“NOPE2|DV||DI”)SIM数据库中没有该点",
    "错误:第15行(“NOPE2|DV||DI”)DCS点名为空",
]


def sample_template():
    """Nexlo's export template of the sample project: a title row and the column headings."""
    book = openpyxl.Workbook()
    ws = book.active
    ws.title = "sheet1"
    ws["A1"] = "Nexlo数据关系表"
    ws["A1"].font = Font(bold=True, size=14)
    ws.merge_cells("A1:E1")
    for c, text in enumerate(heading()[1], start=1):
        cell = ws.cell(row=2, column=c, value=text)
        cell.font = Font(bold=True)
        cell.fill = PatternFill("solid", fgColor="DDEBF7")
    for letter, width in zip("ABCDE", (20, 10, 20, 10, 36)):
        ws.column_dimensions[letter].width = width
    ws.freeze_panes = "A3"
    book.template = True
    book.save(os.path.join(SAMPLE, "Nexlo导出模板.xltx"))


def instant_report_template():
    """The sample project's instant report template: a title, the column headings of one point per
    row (name, description, value, unit) and framed rows below them, the report writing from row 3."""
    thin = Side(style="thin", color="808080")
    frame = Border(left=thin, right=thin, top=thin, bottom=thin)
    book = openpyxl.Workbook()
    ws = book.active
    ws.title = "sheet1"
    ws["A1"] = "即时报表"
    ws["A1"].font = Font(bold=True, size=14)
    ws["A1"].alignment = Alignment(horizontal="center")
    ws.merge_cells("A1:D1")
    for c, text in enumerate(("点名", "描述", "数值", "单位"), start=1):
        cell = ws.cell(row=2, column=c, value=text)
        cell.font = Font(bold=True)
        cell.fill = PatternFill("solid", fgColor="DDEBF7")
        cell.border = frame
    for r in range(3, 13):
        for c in range(1, 5):
            cell = ws.cell(row=r, column=c)
            cell.border = frame
    for letter, width in zip("ABCD", (20, 24, 12, 8)):
        ws.column_dimensions[letter].width = width
    book.template = True
    book.save(os.path.join(SAMPLE, "即时报表.xltx"))


def fuzz_seeds():
    """A few shared strings (a rich one with a phonetic run) shown by a few cells, one index beyond
    the table, stored uncompressed: the shared-string road of the reader at the cost of a small
    input (the crafted workbook of a string in many cells is replayed, not mutated)."""
    ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    parts = {
        "_rels/.rels": '<Relationships><Relationship Id="rId1" Type="' + rel + 'officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml": '<workbook ' + ns + ' xmlns:r="' + rel[:-1] + '"><sheets><sheet name="表" sheetId="1" r:id="rId1"/>'
                           '<sheet name="other" sheetId="2" r:id="rId9"/></sheets></workbook>',
        "xl/_rels/workbook.xml.rels": '<Relationships><Relationship Id="rId1" Type="' + rel + 'worksheet" Target="worksheets/sheet1.xml"/>'
                                      '<Relationship Id="rId2" Type="' + rel + 'sharedStrings" Target="sharedStrings.xml"/></Relationships>',
        "xl/sharedStrings.xml": '<sst ' + ns + ' count="4" uniqueCount="3"><si><t>泵</t></si>'
                                '<si><r><t>pump </t></r><r><t xml:space="preserve">A </t></r><rPh sb="0" eb="1"><t>ポンプ</t></rPh></si>'
                                '<si><t/></si></sst>',
        "xl/worksheets/sheet1.xml": '<worksheet ' + ns + '><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c>'
                                    '<c r="B1" t="s"><v>1</v></c><c t="s"><v>2</v></c></row>'
                                    '<row r="3"><c r="A3" t="s"><v>0</v></c><c r="B3" t="s"><v>7</v></c></row></sheetData></worksheet>',
    }
    with zipfile.ZipFile(os.path.join(XLSX_SEEDS, "shared_strings.xlsx"), "w", zipfile.ZIP_STORED) as z:
        for name, text in parts.items():
            z.writestr(zipfile.ZipInfo(name, date_time=(2024, 3, 1, 0, 0, 0)), text)


def nested_inputs():
    """Crafted inputs replayed with the fuzz corpora (not seeds): workbooks whose first or second
    sheet nests 1000 elements inside its root, and a template's sheet part that does."""
    nested = "<a>" * 1000 + "</a>" * 1000
    rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
    sheet = '<worksheet><sheetData><row r="3"><c r="A3" t="s"><v>0</v></c></row></sheetData></worksheet>'
    parts = {
        "_rels/.rels": '<Relationships><Relationship Id="rId1" Type="' + rel + 'officeDocument" Target="xl/workbook.xml"/></Relationships>',
        "xl/workbook.xml": '<workbook xmlns:r="r"><sheets><sheet name="sheet1" r:id="rId1"/><sheet name="sheet2" r:id="rId2"/>'
                           '</sheets></workbook>',
        "xl/_rels/workbook.xml.rels": '<Relationships><Relationship Id="rId1" Type="' + rel + 'worksheet" Target="worksheets/sheet1.xml"/>'
                                      '<Relationship Id="rId2" Type="' + rel + 'worksheet" Target="worksheets/sheet2.xml"/>'
                                      '<Relationship Id="rId3" Type="' + rel + 'sharedStrings" Target="sharedStrings.xml"/></Relationships>',
        "xl/sharedStrings.xml": "<sst><si><t>SIM</t></si></sst>",
        "xl/worksheets/sheet1.xml": sheet,
        "xl/worksheets/sheet2.xml": sheet,
    }
    crafted = os.path.join(ROOT, "platform/workbook/fuzz/crafted_xlsx_reader")
    for stem, part in (("nested_first_sheet", "xl/worksheets/sheet1.xml"), ("nested_second_sheet", "xl/worksheets/sheet2.xml")):
        with zipfile.ZipFile(os.path.join(crafted, stem + ".xlsx"), "w", zipfile.ZIP_DEFLATED) as z:
            for name, text in parts.items():
                if name == part:
                    text = text.replace("<worksheet>", "<worksheet>" + nested, 1)
                z.writestr(zipfile.ZipInfo(name, date_time=(2024, 3, 1, 0, 0, 0)), text, zipfile.ZIP_DEFLATED)
    fill = os.path.join(ROOT, "platform/workbook/fuzz/crafted_sheet_fill")
    os.makedirs(fill, exist_ok=True)
    with open(os.path.join(fill, "nested_sheet.xml"), "w") as f:
        f.write("<worksheet>" + nested + "<sheetData/></worksheet>")


def transfer_fixtures():
    os.makedirs(TRANSFER, exist_ok=True)
    for stem, rows in IMPORT_CASES.items():
        write_both(TRANSFER, stem, [("Sheet1", heading() + rows)])
    with open(os.path.join(TRANSFER, "mixed_log.txt"), "wb") as f:
        f.write("".join(line + "\r\n" for line in MIXED_LOG).encode("gbk"))


if __name__ == "__main__":
    workbook_fixtures()
    transfer_fixtures()
    sample_template()
    instant_report_template()
    fuzz_seeds()
    nested_inputs()
