<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_TW">
<context>
    <name>HtmlHelp</name>
    <message>
        <source>Vantora 說明</source>
        <translation>Vantora Help</translation>
    </message>
    <message>
        <source>目錄</source>
        <translation>Contents</translation>
    </message>
    <message>
        <source>索引</source>
        <translation>Index</translation>
    </message>
    <message>
        <source>輸入要尋找的關鍵字:</source>
        <translation>Type in the keyword to find:</translation>
    </message>
</context>
</TS>
