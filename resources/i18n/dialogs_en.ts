<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>TAboutBox</name>
    <message>
        <source>QRN</source>
        <translation>QRN, MRVT</translation>
    </message>
    <message>
        <source>Vantora分析程式</source>
        <translation>Vantora Analysis Program</translation>
    </message>
    <message>
        <source>版權所有 © QRN，保留一切權利。</source>
        <translation>Copyright © QRN. All rights reserved.</translation>
    </message>
    <message>
        <source>更新記錄</source>
        <translation>Update Record</translation>
    </message>
    <message>
        <source>2007/12/18 RUVA2006 -第3版版面更新</source>
        <translation>2007/12/18 RUVA2006 - English version1</translation>
    </message>
</context>
<context>
    <name>TChoForm</name>
    <message>
        <source>分析型態選擇</source>
        <translation>Select Type of Analysis</translation>
    </message>
    <message>
        <source>分析型態</source>
        <translation>Analysis Type</translation>
    </message>
    <message>
        <source>運轉分析</source>
        <translation>Operational Analysis</translation>
    </message>
    <message>
        <source>規劃及設計分析</source>
        <translation>Planning and Design Analysis</translation>
    </message>
    <message>
        <source>確定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>放棄</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
