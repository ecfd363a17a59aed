<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BasicSegment</name>
    <message>
        <source>流率過大</source>
        <comment>planning window</comment>
        <translation>Flow Rate is over-Capacity!</translation>
    </message>
    <message>
        <source>流率過大</source>
        <comment>operational window</comment>
        <translation>Flow Rate is over-capacity!</translation>
    </message>
</context>
<context>
    <name>SpeedFlowTables</name>
    <message>
        <source>錯誤訊息視窗</source>
        <translation>ERROR</translation>
    </message>
    <message>
        <source>找不到CVFflow.ini檔，無法計算速率！</source>
        <translation>Can&apos;t find CVFflow.ini file! Speeds cannot be computed.</translation>
    </message>
    <message>
        <source>CVFflow.ini檔資料不完整：應有35筆資料，只讀到%1筆，無法計算速率！</source>
        <translation>CVFflow.ini file is incomplete: it holds %1 of 35 records. Speeds cannot be computed.</translation>
    </message>
    <message>
        <source>CVFflow.ini檔資料錯誤：第%1筆的流率未大於前一筆，無法計算速率！</source>
        <translation>CVFflow.ini file is invalid: the flow of record %1 is not above the one before it. Speeds cannot be computed.</translation>
    </message>
    <message>
        <source>CVFflow.ini檔資料錯誤：第%1筆的速率為負值，無法計算速率！</source>
        <translation>CVFflow.ini file is invalid: record %1 holds a negative speed. Speeds cannot be computed.</translation>
    </message>
    <message>
        <source>找不到Rate.ini檔</source>
        <translation>Can&apos;t find Rate.ini file!</translation>
    </message>
    <message>
        <source>ZUZRate.ini檔資料不完整：應有13組流率與比例，只讀到%1組，3車道的內車道使用比例無法計算！</source>
        <translation>ZUZRate.ini file is incomplete: it holds %1 of 13 pairs. The inner-lane share for 3 lanes cannot be computed.</translation>
    </message>
    <message>
        <source>ZUZRate.ini檔資料錯誤：第%1組的流率未大於前一組，3車道的內車道使用比例無法計算！</source>
        <translation>ZUZRate.ini file is invalid: the flow of pair %1 is not above the one before it. The inner-lane share for 3 lanes cannot be computed.</translation>
    </message>
    <message>
        <source>CVFflow.ini不是一般檔案（可能是資料夾、管道或裝置），無法計算速率！</source>
        <translation>CVFflow.ini is not a regular file (it may be a folder, a pipe or a device). Speeds cannot be computed.</translation>
    </message>
    <message>
        <source>CVFflow.ini檔大於 64 KB，不是流率-速率表，無法計算速率！</source>
        <translation>CVFflow.ini file is larger than 64 KB and is not a speed-flow table. Speeds cannot be computed.</translation>
    </message>
    <message>
        <source>ZUZRate.ini不是一般檔案（可能是資料夾、管道或裝置），3車道的內車道使用比例無法計算！</source>
        <translation>ZUZRate.ini is not a regular file (it may be a folder, a pipe or a device). The inner-lane share for 3 lanes cannot be computed.</translation>
    </message>
    <message>
        <source>ZUZRate.ini檔大於 64 KB，不是內車道使用比例表，3車道的內車道使用比例無法計算！</source>
        <translation>ZUZRate.ini file is larger than 64 KB and is not an inner-lane share table. The inner-lane share for 3 lanes cannot be computed.</translation>
    </message>
</context>
</TS>
